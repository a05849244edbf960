#pragma once
// The stored form of the progress: its keys, the first-run seeding and the
// load into the globals. Screens that change a stored value write its key and
// flush at once, with the key names below.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SettingsStore;
}

/// The number of keys the game ever stores.
inline constexpr int kStoredKeyCount = 60;

/// "LevelItemComplete%d" for a room.
std::string itemCompleteKey(int room);
/// "LevelItemApply%d_%d" for a room and an item (room 2, item 10: "LevelItemApply2_10").
std::string itemApplyKey(int room, int item);

/// How a screen saves a change: writes `key`, flushes, and returns the value
/// read back from the store (what the screen then keeps in its global).
std::int32_t saveAndReadBack(engine::SettingsStore& store, const std::string& key, std::int32_t value);

/// Keys and the values to store in them.
using StoredValues = std::vector<std::pair<std::string, std::int32_t>>;
/// How a payment or an award is saved, with what it buys: `values` and
/// "TotalGameCoin" = the ledger's balance (the operation whole) in one flush,
/// so that a game stopped at any moment has all of it or none.
void saveWithBalance(engine::SettingsStore& store, const StoredValues& values = {});

/// Opens the next room: Open_Level_No up by one, logged as "Open Level No %d"
/// and saved as "OpenLevelNo" at once.
void openNextRoom(engine::SettingsStore& store);

/// An item's stored variant, "LevelItemApply%d_%d", as the start read it: one
/// outside 0..3 (no such picture), or one of an item the room's count
/// (Item_Open_Level) does not include, reads 0. The start warned of it; this
/// does not again. The store keeps what it holds.
std::int32_t readItemVariant(const engine::SettingsStore& store, int room, int item);

/// Seeds `store` on the first run ("isFirst" missing or false), then loads the
/// globals from it and logs each value, in the order the start-up log shows them.
/// Every value is checked against what this game can store in its key (one
/// table, in saved_progress.cpp): a value outside (a boolean where a number
/// belongs too) reads as the nearest that is (a count as the items its looks
/// show bought; a room's items as none while the room is not open; a look of
/// an item not bought as none), with one warning naming the key, the value and
/// what the game uses. The store keeps what it holds until the game saves the key.
void seedAndLoadProgress(engine::SettingsStore& store);
