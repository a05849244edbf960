// Loading the progress: the first run's seeding, every stored value checked
// against what a game of it can hold, and the rooms a stopped game left to open.
#include <algorithm>
#include <charconv>
#include <optional>

#include "progress/progress.h"
#include "progress/progress_keys.h"
#include "progress/progress_log.h"

namespace {

constexpr int kRooms = Progress::kRooms;
constexpr int kItems = Progress::kItems;
constexpr int kVariants = Progress::kVariants;

// --- every stored value against what a game of it can hold -----------------------------

// Each key's values as this game writes them; a value outside (a store edited
// by hand, or written by something else) is read as what its check gives
// instead, with one warning naming the key, the value and what is used. The
// store keeps what it holds until the game next saves that key.
enum class Stored { IsFirst, Coins, OpenRoom, HiddenLevel, HiddenSubLevel, ItemCount, ItemLook };
struct StoredKey {
    Stored which;
    const char* name;  // printf form for the numbered keys
    std::int32_t lowest, highest;
    const char* what;  // what a value outside it is not
};
// A balance no play reaches (an award is 500), far enough below the largest
// integer that no award can pass it.
constexpr std::int32_t kMostCoins = 1'000'000'000;
constexpr StoredKey kStoredKeys[] = {
    {Stored::IsFirst, kSeededKey, 0, 1, "no boolean"},
    {Stored::Coins, kCoinsKey, 0, kMostCoins, "no balance"},
    {Stored::OpenRoom, kOpenRoomKey, 1, kRooms, "no room"},
    {Stored::HiddenLevel, kHiddenLevelKey, 0, kHiddenLevels, "no hidden-object level"},
    {Stored::HiddenSubLevel, kHiddenSubLevelKey, 0, kSubLevelsPerLevel, "no sub-level"},
    {Stored::ItemCount, kItemCompleteKeyForm, 0, kItems, "no item count"},
    {Stored::ItemLook, kItemApplyKeyForm, 0, kVariants, "no variant"},
};

const StoredKey& rowOf(Stored which) {
    for (const StoredKey& row : kStoredKeys)
        if (row.which == which) return row;
    return kStoredKeys[0];
}

using Entries = std::map<std::string, std::string>;

// The integer stored under `key` (a missing key reads 0); nothing for a
// boolean: "TotalGameCoin=true" is not the integer 1.
std::optional<std::int32_t> integerOf(const Entries& entries, const std::string& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return 0;
    const std::string& text = found->second;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool fits(std::optional<std::int32_t> value, std::int32_t lowest, std::int32_t highest) {
    return value && *value >= lowest && *value <= highest;
}

// "is no room (1 to 5)", or "is no number" for a boolean.
std::string outsideOf(std::optional<std::int32_t> value, const char* what, std::int32_t lowest,
                      std::int32_t highest) {
    if (!value) return "is no number";
    return std::string("is ") + what + " (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")";
}

// A value as the game reads it, and why it is not what the store holds ("" when it is).
struct Reading {
    std::int32_t value = 0;
    std::string why;
};

void warnOf(ProgressLog& log, const Entries& entries, const std::string& key, const Reading& reading) {
    if (reading.why.empty()) return;
    const auto found = entries.find(key);
    const std::string stored = found == entries.end() ? "0" : found->second;
    log.warn(printed("stored %s=%s %s; the game reads it as %d", key.c_str(), stored.c_str(),
                     reading.why.c_str(), reading.value));
}

// A value out of its row's range reads as the nearest in it (the lowest for a boolean).
Reading readNearest(const Entries& entries, Stored which) {
    const StoredKey& row = rowOf(which);
    const std::optional<std::int32_t> value = integerOf(entries, row.name);
    if (fits(value, row.lowest, row.highest)) return {*value, ""};
    return {value ? std::clamp(*value, row.lowest, row.highest) : row.lowest,
            outsideOf(value, row.what, row.lowest, row.highest)};
}

// The cycle runs (1, 1) … (29, 3), (30, 1), and (0, 0) before the first
// entry. Another place is kept as stored: the next scene's step from it
// (level_progression.h) starts the cycle again or goes on to the next level,
// and the warning says which.
}  // namespace

void Progress::readHiddenPlace(const Entries& entries) {
    const StoredKey& levelRow = rowOf(Stored::HiddenLevel);
    const StoredKey& subRow = rowOf(Stored::HiddenSubLevel);
    const std::optional<std::int32_t> level = integerOf(entries, levelRow.name);
    const std::optional<std::int32_t> sub = integerOf(entries, subRow.name);
    // A boolean is no number: it reads as the place before the first scene.
    if (!level) warnOf(log_, entries, levelRow.name, {0, "is no number"});
    if (!sub) warnOf(log_, entries, subRow.name, {0, "is no number"});
    which_hidden_level = level.value_or(0);
    SubLevel_No = sub.value_or(0);
    const std::int32_t lowest = which_hidden_level == 0 ? 0 : 1;
    const std::int32_t highest = which_hidden_level == 0               ? 0
                                 : which_hidden_level == kHiddenLevels ? 1
                                                                       : kSubLevelsPerLevel;
    std::string why;
    const char* key = subRow.name;
    if (!fits(which_hidden_level, levelRow.lowest, levelRow.highest)) {
        why = outsideOf(which_hidden_level, levelRow.what, levelRow.lowest, levelRow.highest);
        key = levelRow.name;
    } else if (!fits(SubLevel_No, lowest, highest)) {
        why = "is no sub-level of hidden-object level " + std::to_string(which_hidden_level) + " (" +
              std::to_string(lowest) + " to " + std::to_string(highest) + ")";
    } else {
        return;
    }
    const HiddenLevelStep next = nextHiddenLevel({which_hidden_level, SubLevel_No});
    const auto found = entries.find(key);
    log_.warn(printed("stored %s=%s %s; the next hidden-object scene plays level %d, sub-level %d%s", key,
                      found == entries.end() ? "0" : found->second.c_str(), why.c_str(), next.entry.level,
                      next.entry.subLevel, next.cycleRestarted ? " (the cycle starts again)" : ""));
}

namespace {

// The items of a room up to its last one with a look stored were bought: a
// payment stores the look an item is first shown in with the item itself.
std::int32_t itemsWithALook(const Entries& entries, int room) {
    for (int item = kItems; item >= 1; --item)
        if (fits(integerOf(entries, itemApplyKey(room, item)), 1, kVariants)) return item;
    return 0;
}

// A count out of range counts what the looks show was bought, never more.
Reading readItemCountAt(const Entries& entries, int room) {
    const StoredKey& row = rowOf(Stored::ItemCount);
    const std::optional<std::int32_t> value = integerOf(entries, itemCompleteKey(room));
    if (fits(value, row.lowest, row.highest)) return {*value, ""};
    return {itemsWithALook(entries, room),
            outsideOf(value, row.what, row.lowest, row.highest) +
                ", and the items up to the last with a look stored were bought"};
}

// A look of an item not bought would show what was never paid for.
Reading readItemLookAt(const Entries& entries, int room, int item, std::int32_t count) {
    const StoredKey& row = rowOf(Stored::ItemLook);
    const std::optional<std::int32_t> value = integerOf(entries, itemApplyKey(room, item));
    if (!fits(value, row.lowest, row.highest))
        return {0, outsideOf(value, row.what, row.lowest, row.highest)};
    if (*value == 0 || item <= count) return {*value, ""};
    return {0, "is a look of item " + std::to_string(item) + " of room " + std::to_string(room) +
                   ", which is not bought (" + std::to_string(count) + " are)"};
}

// The room a start opens up to: the stored one, and each after a finished
// room (openRoomsAfterFinishedOnes saves those once the load is logged).
std::int32_t roomsOpenAfterLoad(std::int32_t openRoom, const Reading* counts) {
    while (openRoom < kRooms && counts[openRoom].value >= kItems) ++openRoom;
    return openRoom;
}

// "isFirst" is a boolean: true, false, 0 or 1. Anything else reads as true:
// seeding over a store that holds progress would lose it.
bool readIsFirst(ProgressLog& log, const Entries& entries) {
    const auto found = entries.find(rowOf(Stored::IsFirst).name);
    if (found == entries.end()) return false;
    const std::string& text = found->second;
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    log.warn(printed("stored isFirst=%s is no boolean (true, false, 0 or 1); the game reads it as true",
                     text.c_str()));
    return true;
}

// Each room's count (Item_Open_Level) and looks (MainTain_Value), logged room by room.
}  // namespace

void Progress::readRooms(const Entries& entries) {
    Reading counts[kRooms + 1];
    for (int room = 1; room <= kRooms; ++room) counts[room] = readItemCountAt(entries, room);
    const std::int32_t open = roomsOpenAfterLoad(Open_Level_No, counts);
    for (int room = open + 1; room <= kRooms; ++room) {
        if (counts[room].value == 0) continue;
        counts[room] = {0, "counts items of room " + std::to_string(room) +
                               ", which is not open (rooms 1 to " + std::to_string(open) + " are)"};
    }
    for (int room = 1; room <= kRooms; ++room) {
        warnOf(log_, entries, itemCompleteKey(room), counts[room]);
        Item_Open_Level[room] = counts[room].value;
        log_.log(printed("Item_Open_Level[%d]=%d", room, Item_Open_Level[room]));
        for (int item = 1; item <= kItems; ++item) {
            const Reading look = readItemLookAt(entries, room, item, Item_Open_Level[room]);
            warnOf(log_, entries, itemApplyKey(room, item), look);
            MainTain_Value[room][item] = look.value;
            log_.log(printed("MainTain_Value[%d][%d]=%d", room, item, MainTain_Value[room][item]));
        }
    }
}

void Progress::load(const ProgressStore& store) {
    const Entries entries = store.entries();
    const Reading coins = readNearest(entries, Stored::Coins);
    const Reading openRoom = readNearest(entries, Stored::OpenRoom);
    warnOf(log_, entries, rowOf(Stored::Coins).name, coins);
    warnOf(log_, entries, rowOf(Stored::OpenRoom).name, openRoom);
    Coin_Ledger.reset(coins.value);
    Open_Level_No = openRoom.value;
    readHiddenPlace(entries);
    readRooms(entries);
    log_.log(printed("Total_Coin=%d", Coin_Ledger.balance()));
    log_.log(printed("Open_Level_No=%d", Open_Level_No));
    log_.log(printed("which_hidden_level=%d", which_hidden_level));
    log_.log(printed("SubLevel_No=%d", SubLevel_No));
}

// A room opens the next one 1.2 s after its tenth item is confirmed; a game
// stopped in between (killed, a dead battery) would leave that room finished
// and the next one locked for good. Open it now, as finishing it would have.
void Progress::openRoomsAfterFinishedOnes(ProgressStore& store) {
    while (Open_Level_No >= 1 && Open_Level_No < kRooms && Item_Open_Level[Open_Level_No] >= kItems) {
        log_.warn(printed("room %d is finished but room %d was never opened; opening it", Open_Level_No,
                          Open_Level_No + 1));
        openNextRoom(store);
    }
}

// Every key and "isFirst" go in one save: a first run cut short before it
// leaves no "isFirst", and the next start seeds everything again.
void Progress::seedFirstRun(ProgressStore& store) const {
    store.writeInteger(kCoinsKey, Coin_Ledger.balance());
    store.writeInteger(kOpenRoomKey, Open_Level_No);
    for (int room = 1; room <= kRooms; ++room) {
        store.writeInteger(itemCompleteKey(room), 0);
        for (int item = 1; item <= kItems; ++item) store.writeInteger(itemApplyKey(room, item), 0);
    }
    store.writeInteger(kHiddenLevelKey, 0);
    store.writeInteger(kHiddenSubLevelKey, 0);
    store.writeBool(kSeededKey, true);
    store.flush();
}

std::int32_t Progress::reloadItemLook(const ProgressStore& store, int room, int item) {
    return MainTain_Value[room][item] =
               readItemLookAt(store.entries(), room, item, Item_Open_Level[room]).value;
}

void Progress::seedAndLoad(ProgressStore& store) {
    if (!readIsFirst(log_, store.entries())) seedFirstRun(store);
    load(store);
    openRoomsAfterFinishedOnes(store);
}
