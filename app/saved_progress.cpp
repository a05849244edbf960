#include "app/saved_progress.h"

#include <cstdio>

#include "app/game_state.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace {

constexpr int kRooms = 5;
constexpr int kItems = 10;

// Every key and "isFirst" go in one save: a first run cut short before it
// leaves no "isFirst", and the next start seeds everything again.
void seedFirstRun(engine::SettingsStore& store) {
    store.setIntegerForKey("TotalGameCoin", Coin_Ledger.balance());
    store.setIntegerForKey("OpenLevelNo", Open_Level_No);
    for (int room = 1; room <= kRooms; ++room) {
        store.setIntegerForKey(itemCompleteKey(room), 0);
        for (int item = 1; item <= kItems; ++item) store.setIntegerForKey(itemApplyKey(room, item), 0);
    }
    store.setIntegerForKey("HiddenLevelNo", 0);
    store.setIntegerForKey("HiddenSubLevelNo", 0);
    store.setBoolForKey("isFirst", true);
    store.flush();
}

// A balance below 0 can buy nothing and shows a minus sign on the counter.
std::int32_t readCoins(const engine::SettingsStore& store) {
    const std::int32_t coins = store.getIntegerForKey("TotalGameCoin");
    if (coins >= 0) return coins;
    engine::warn("stored TotalGameCoin=%d is below 0; the game starts with 0 coins", coins);
    return 0;
}

// Below room 1 every room stays locked for good; above room 5 there is none.
std::int32_t readOpenRoom(const engine::SettingsStore& store) {
    const std::int32_t room = store.getIntegerForKey("OpenLevelNo");
    if (room >= 1 && room <= kRooms) return room;
    const std::int32_t nearest = room < 1 ? 1 : kRooms;
    engine::warn("stored OpenLevelNo=%d is no room (1 to %d); the game reads it as %d", room, kRooms,
                 nearest);
    return nearest;
}

void loadProgress(const engine::SettingsStore& store) {
    Coin_Ledger.reset(readCoins(store));
    Open_Level_No = readOpenRoom(store);
    which_hidden_level = store.getIntegerForKey("HiddenLevelNo");
    SubLevel_No = store.getIntegerForKey("HiddenSubLevelNo");
    for (int room = 1; room <= kRooms; ++room) {
        Item_Open_Level[room] = readItemCount(store, room);
        engine::log("Item_Open_Level[%d]=%d", room, Item_Open_Level[room]);
        for (int item = 1; item <= kItems; ++item) {
            MainTain_Value[room][item] = readItemVariant(store, room, item);
            engine::log("MainTain_Value[%d][%d]=%d", room, item, MainTain_Value[room][item]);
        }
    }
    engine::log("Total_Coin=%d", Coin_Ledger.balance());
    engine::log("Open_Level_No=%d", Open_Level_No);
    engine::log("which_hidden_level=%d", which_hidden_level);
    engine::log("SubLevel_No=%d", SubLevel_No);
}

// A room opens the next one 1.2 s after its tenth item is confirmed; a game
// stopped in between (killed, a dead battery) would leave that room finished
// and the next one locked for good. Open it now, as finishing it would have.
void openRoomsAfterFinishedOnes(engine::SettingsStore& store) {
    while (Open_Level_No >= 1 && Open_Level_No < kRooms && Item_Open_Level[Open_Level_No] >= kItems) {
        engine::warn("room %d is finished but room %d was never opened; opening it", Open_Level_No,
                     Open_Level_No + 1);
        openNextRoom(store);
    }
}

}  // namespace

std::string itemCompleteKey(int room) {
    char key[40];
    std::snprintf(key, sizeof key, "LevelItemComplete%d", room);
    return key;
}

std::string itemApplyKey(int room, int item) {
    char key[40];
    std::snprintf(key, sizeof key, "LevelItemApply%d_%d", room, item);
    return key;
}

void openNextRoom(engine::SettingsStore& store) {
    ++Open_Level_No;
    engine::log("Open Level No %d", Open_Level_No);
    store.setIntegerForKey("OpenLevelNo", Open_Level_No);
    store.flush();
}

std::int32_t saveAndReadBack(engine::SettingsStore& store, const std::string& key, std::int32_t value) {
    store.setIntegerForKey(key, value);
    store.flush();
    return store.getIntegerForKey(key);
}

void saveWithBalance(engine::SettingsStore& store, const StoredValues& values) {
    for (const auto& [key, value] : values) store.setIntegerForKey(key, value);
    store.setIntegerForKey("TotalGameCoin", Coin_Ledger.balance());
    store.flush();
}

std::int32_t readItemCount(const engine::SettingsStore& store, int room) {
    const std::string key = itemCompleteKey(room);
    const std::int32_t count = store.getIntegerForKey(key);
    if (count >= 0) return count;
    engine::warn("stored %s=%d is below 0; the room counts 0 items complete", key.c_str(), count);
    return 0;
}

std::int32_t readItemVariant(const engine::SettingsStore& store, int room, int item) {
    const std::string key = itemApplyKey(room, item);
    const std::int32_t variant = store.getIntegerForKey(key);
    if (variant >= 0 && variant <= 3) return variant;
    engine::warn("stored %s=%d is no variant (0 to 3); the item shows none", key.c_str(), variant);
    return 0;
}

void seedAndLoadProgress(engine::SettingsStore& store) {
    if (!store.getBoolForKey("isFirst")) seedFirstRun(store);
    loadProgress(store);
    openRoomsAfterFinishedOnes(store);
}
