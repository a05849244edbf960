#pragma once
// The stored form of the progress: its keys, the first-run seeding and the
// load into the globals. Screens that change a stored value write its key and
// flush at once, with the key names below.

#include <string>

namespace engine {
class SettingsStore;
}

/// The number of keys the game ever stores.
inline constexpr int kStoredKeyCount = 60;

/// "LevelItemComplete%d" for a room.
std::string itemCompleteKey(int room);
/// "LevelItemApply%d_%d" for a room and an item (room 2, item 10: "LevelItemApply2_10").
std::string itemApplyKey(int room, int item);

/// Seeds `store` on the first run ("isFirst" missing or false), then loads the
/// globals from it and logs each value, in the order the start-up log shows them.
void seedAndLoadProgress(engine::SettingsStore& store);
