#include "app/game_state.h"

#include "app/saved_progress.h"

Progress Game_Progress{engineProgressLog()};
CoinLedger& Coin_Ledger = Game_Progress.Coin_Ledger;
std::int32_t& Open_Level_No = Game_Progress.Open_Level_No;
std::int32_t& which_hidden_level = Game_Progress.which_hidden_level;
std::int32_t& SubLevel_No = Game_Progress.SubLevel_No;
std::int32_t (&Item_Open_Level)[7] = Game_Progress.Item_Open_Level;
std::int32_t (&MainTain_Value)[20][20] = Game_Progress.MainTain_Value;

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
