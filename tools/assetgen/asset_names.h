#pragma once
// Every file name the game can ask the pack for, built from the same name formats
// and number ranges the game uses. The generator writes exactly these files and
// the pack test looks for each of them, so the two cannot drift apart.

#include <string>
#include <vector>

#include "room_table.h"  // kRoomCount, kItemsPerRoom, kVariantsPerItem, hasDefaultLook

namespace assetgen {

inline constexpr int kHiddenLevels = 30;
inline constexpr int kObjectsPerHiddenLevel = 30;
/// Hint counts 0..999 have a picture: 10 at the start of every run, more after
/// purchases (2 or 5 hints each); the pack stops at three digits.
inline constexpr int kHintNumberPictures = 1000;

// Name formats, exactly as the game writes them.
inline constexpr const char* kRoomButtonFormat = "HO_LS_Level_%d.png";               // room
inline constexpr const char* kHintNumberFormat = "HO_Hint_Number_%d.png";            // count
inline constexpr const char* kHiddenBackgroundFormat = "HO_bg_%d.png";               // level
inline constexpr const char* kHiddenObjectFormat = "HO_Use_Obj_%d_%d.png";           // level, object
inline constexpr const char* kPanelObjectFormat = "HO_Panal_Obj_%d_%d.png";          // level, object
inline constexpr const char* kRoomBackgroundFormat = "Vel_%d_Bg_Up.png";             // room
inline constexpr const char* kItemFormat = "Vel_Use_%d_%d_%d.png";                   // room, item, variant
inline constexpr const char* kPriceMarkerFormat = "Vel_Thumb_%d_%d.png";             // room, item
inline constexpr const char* kVariantPictureFormat = "Vel_Thumb_%d_%d_%d.png";       // room, item, variant
inline constexpr const char* kLoadingLabelFormat = "LaodingLabel_Animation_%d.png";  // frame 1..4
inline constexpr int kLoadingLabelFrames = 4;

/// The name with one, two or three numbers filled in.
std::string formatName(const char* format, int a);
std::string formatName(const char* format, int a, int b);
std::string formatName(const char* format, int a, int b, int c);

/// The pictures that the game names one by one (buttons, boards, pop-ups...).
const std::vector<std::string>& singlePictureNames();
/// The textures that the particle files name.
const std::vector<std::string>& particleTextureNames();
const std::vector<std::string>& particleFileNames();
const std::vector<std::string>& soundNames();
inline constexpr const char* kFontName = "HO_arialbd.ttf";
/// The font is a copy of a font of the system, not drawn here: its licence
/// travels beside it.
inline constexpr const char* kFontLicenceName = "HO_arialbd.LICENSE.txt";
/// The window's and the desktop's icon, 256 x 256 RGBA.
inline constexpr const char* kIconName = "casolara-icon.png";

/// Every name above and every numbered picture, each once; a look-0 picture
/// only for the items the room table shows in a default look. With the icon
/// and the font's licence, that is the whole pack.
std::vector<std::string> listAssetNames();

}  // namespace assetgen
