/*
 * Defines the globals that the screens share, with the values they hold until start-up loads the
 * saved ones.
 */
#include "app/game_state.h"

// A first run stores this balance and the 1 in Open_Level_No as they stand, so changing either
// changes what a new player starts with.
CoinLedger Coin_Ledger{500};
std::int32_t Open_Level_No = 1;
std::int32_t which_hidden_level = 0;
std::int32_t SubLevel_No = 0;
std::int32_t Item_Open_Level[7] = {};
std::int32_t MainTain_Value[20][20] = {};

std::int32_t total_hint = 10;
std::int32_t which_level = 0;
std::int32_t How_Many_Coin_Give = 0;
bool is_hint_open = false;
engine::Size ResolutionSize{0.0f, 0.0f};
float Device_Resosultion_Height = 0.0f;

coin_panal* HO_Coin_Panal = nullptr;
coin_panal* Vel_1_Coin_Panal = nullptr;
coin_panal* Vel_2_Coin_Panal = nullptr;
coin_panal* Vel_3_Coin_Panal = nullptr;
coin_panal* Vel_4_Coin_Panal = nullptr;
coin_panal* Vel_5_Coin_Panal = nullptr;
PixelCollision* Pix_Living_Room = nullptr;
PixelCollision* Pix_Kitchen = nullptr;
PixelCollision* Pix_BedRoom = nullptr;
PixelCollision* Pix_Dressing_Room = nullptr;
PixelCollision* Pix_Study_Room = nullptr;
