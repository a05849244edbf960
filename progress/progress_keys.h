#pragma once
// The keys the progress is stored under, each name written here alone. "%d"
// is a room or an item number in decimal without leading zeros: room 2,
// item 10 is "LevelItemApply2_10".

#include <string>

inline constexpr char kSeededKey[] = "isFirst";                   // boolean, written last by the first run
inline constexpr char kCoinsKey[] = "TotalGameCoin";              // Coin_Ledger.balance()
inline constexpr char kOpenRoomKey[] = "OpenLevelNo";             // Open_Level_No
inline constexpr char kHiddenLevelKey[] = "HiddenLevelNo";        // which_hidden_level
inline constexpr char kHiddenSubLevelKey[] = "HiddenSubLevelNo";  // SubLevel_No
inline constexpr char kItemCompleteKeyForm[] = "LevelItemComplete%d";  // Item_Open_Level[room]
inline constexpr char kItemApplyKeyForm[] = "LevelItemApply%d_%d";     // MainTain_Value[room][item]

/// The number of keys the game ever stores.
inline constexpr int kStoredKeyCount = 60;

/// "LevelItemComplete%d" for a room.
std::string itemCompleteKey(int room);
/// "LevelItemApply%d_%d" for a room and an item.
std::string itemApplyKey(int room, int item);
