/*
 * Fills numbers into the name formats and joins the results to fixed lists, giving the pack's file
 * names as one flat vector. listAssetNames starts from a copy of the single pictures, appends the
 * other lists and lone names, then counts through loading frames, hint numbers, hidden levels and
 * rooms. The room table decides which items get a look-0 picture. The fixed lists are function
 * statics, built on first call and handed out by reference.
 */
#include "asset_names.h"

#include <cstdio>

namespace assetgen {

// The format must hold exactly one int conversion, since snprintf cannot check it against the
// argument. A result over 127 characters is cut to fit the buffer. With kHintNumberFormat and 7 it
// gives "HO_Hint_Number_7.png".
std::string formatName(const char* format, int a) {
    char name[128];
    std::snprintf(name, sizeof name, format, a);
    return name;
}

std::string formatName(const char* format, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

std::string formatName(const char* format, int a, int b, int c) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b, c);
    return name;
}

const std::vector<std::string>& singlePictureNames() {
    static const std::vector<std::string> names = {
        // Main screen and the room-select and loading screens.
        "MS_Bg.png",
        "MS_Title.png",
        "MS_Play_button.png",
        "LS_Bg.png",
        "HO_LS_Text.png",
        "HO_LS_Dark.png",
        "Vel_LS_lock.png",
        "Vel_Home.png",
        "loading_ani_1.png",
        "loading_ani_2.png",
        // Exit pop-up.
        "Exit_panel.png",
        "Exit_PopUp_YES.png",
        "Exit_PopUp_NO.png",
        "Exit_PopUp_MORE.png",
        // Shared pieces and the hidden-object scene.
        "HO_Black_image.png",
        "Transfer_Bg.png",
        "HO_panel.png",
        "HO_HintText.png",
        "HO_Hint_Button.png",
        "HO_hint_pop.png",
        "HO_button.png",
        "HO_Close.png",
        "HO_Complete_popup.png",
        "HO_Nxt_button.png",
        "HO_More_button.png",
        "HO_Level_button.png",
        // Coin panel.
        "HO_Coin_Panel.png",
        "HO_Coin_Image.png",
        "HO_Next.png",
        "Vel_Level.png",
        "HO_More.png",
        "HO_Coin_popup.png",
        "HO_Play_Button.png",
        // Rooms.
        "Vel_panel.png",
        "Vel_Done_Btn.png",
    };
    return names;
}

const std::vector<std::string>& particleTextureNames() {
    static const std::vector<std::string> names = {
        "LS_Particle_Star.png",     "HO_Particle_Spark.png", "HO_Particle_Ring.png",
        "HO_Particle_Confetti.png", "Vel_Particle_Glow.png", "Vel_Particle_Star.png",
    };
    return names;
}

const std::vector<std::string>& particleFileNames() {
    static const std::vector<std::string> names = {
        "LS_Particle.plist",      "HO_ToolSuccessShine.plist", "HO_hintparticle.plist",
        "HO_Full_Screen_1.plist", "Vel_Use_Particle.plist",    "Vel_star_shine.plist",
    };
    return names;
}

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = {
        "HO_Bg_Music.mp3",    "Entry_SFX.mp3",       "tapbutton.mp3",    "HO_Tool_Complete.mp3",
        "HO_Tap_Object.mp3",  "HO_well_done.mp3",    "HO_cheer.mp3",     "HO_hint_sound.mp3",
        "HO_Full_Screen.mp3", "HO_Coin Collect.mp3", "Coin collect.mp3", "Vel_Particle.mp3",
    };
    return names;
}

std::vector<std::string> listAssetNames() {
    // A copy, so the appends below leave the shared static list as it was.
    std::vector<std::string> names = singlePictureNames();
    // Pointers to the static lists, which outlive the loop, so no list is copied just to be
    // walked.
    for (const auto* group : {&particleTextureNames(), &particleFileNames(), &soundNames()}) {
        names.insert(names.end(), group->begin(), group->end());
    }
    names.push_back(kFontName);
    names.push_back(kFontLicenceName);
    names.push_back(kIconName);
    for (int frame = 1; frame <= kLoadingLabelFrames; ++frame) {
        names.push_back(formatName(kLoadingLabelFormat, frame));
    }
    // Counts start at 0, unlike the other numbers here, so the last picture is 999.
    for (int count = 0; count < kHintNumberPictures; ++count) {
        names.push_back(formatName(kHintNumberFormat, count));
    }
    for (int level = 1; level <= kHiddenLevels; ++level) {
        names.push_back(formatName(kHiddenBackgroundFormat, level));
        // Two pictures per object, one for the scene and one for the panel: with the background, a
        // level of 30 objects adds 61 names, and 30 levels add 1830.
        for (int object = 1; object <= kObjectsPerHiddenLevel; ++object) {
            names.push_back(formatName(kHiddenObjectFormat, level, object));
            names.push_back(formatName(kPanelObjectFormat, level, object));
        }
    }
    for (int room = 1; room <= kRoomCount; ++room) {
        const RoomTable& table = *findRoomTable(room);  // every room 1..kRoomCount has one
        names.push_back(formatName(kRoomButtonFormat, room));
        names.push_back(formatName(kRoomBackgroundFormat, room));
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            names.push_back(formatName(kPriceMarkerFormat, room, item));
            // Look 0 exists only for an item shown before the player picks a variant. Room 1's
            // item 1 has one, so its names start at Vel_Use_1_1_0.png; item 5 has none and starts
            // at Vel_Use_1_5_1.png.
            for (int variant = hasDefaultLook(table, item) ? 0 : 1; variant <= kVariantsPerItem; ++variant) {
                names.push_back(formatName(kItemFormat, room, item, variant));
            }
            // Pictures of the choices start at 1 for every item, as a default look is not among
            // the choices.
            for (int variant = 1; variant <= kVariantsPerItem; ++variant) {
                names.push_back(formatName(kVariantPictureFormat, room, item, variant));
            }
        }
    }
    return names;
}

}  // namespace assetgen
