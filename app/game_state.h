#pragma once
// The game's shared state: plain globals that every screen reads. The saved
// ones are the progress model's values, which its operations alone change
// (but for the room-select screen's clamps, in memory only). Arrays indexed by
// room (1..5) or item (1..10) leave index 0 empty so that the index equals the number.

#include <cstdint>

#include "engine/core/types.h"
#include "progress/progress.h"

class coin_panal;
class PixelCollision;

// --- saved progress: the running game's model (progress/progress.h), loaded
// at start-up, changed by its operations; each name below is its value ---
extern Progress Game_Progress;
/// The coin balance ("TotalGameCoin", starts at 500) with the payments and
/// awards still landing on the counter; the counter shows Coin_Ledger.shown().
extern CoinLedger& Coin_Ledger;
extern std::int32_t& Open_Level_No;             // "OpenLevelNo", starts at 1
extern std::int32_t& which_hidden_level;        // "HiddenLevelNo"
extern std::int32_t& SubLevel_No;               // "HiddenSubLevelNo"
extern std::int32_t (&Item_Open_Level)[7];      // "LevelItemComplete%d", rooms 1..5
extern std::int32_t (&MainTain_Value)[20][20];  // "LevelItemApply%d_%d", [room][item]

// --- run-time only (fresh on every run) ---
extern std::int32_t total_hint;   // starts at 10 on every run
extern std::int32_t which_level;  // the current room, 1..5
extern std::int32_t How_Many_Coin_Give;
extern bool is_hint_open;
/// The window in device pixels, taken at start-up before the design frame is set.
extern engine::Size ResolutionSize;
extern float Device_Resosultion_Height;

// --- the running play scene's panels and hit testers (borrowed; set when
// their scene is built, null again once it has gone) ---
extern coin_panal* HO_Coin_Panal;
extern coin_panal* Vel_1_Coin_Panal;
extern coin_panal* Vel_2_Coin_Panal;
extern coin_panal* Vel_3_Coin_Panal;
extern coin_panal* Vel_4_Coin_Panal;
extern coin_panal* Vel_5_Coin_Panal;
extern PixelCollision* Pix_Living_Room;
extern PixelCollision* Pix_Kitchen;
extern PixelCollision* Pix_BedRoom;
extern PixelCollision* Pix_Dressing_Room;
extern PixelCollision* Pix_Study_Room;
