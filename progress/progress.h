#pragma once
// The game's progress: the values that outlive a run, under the names the
// game's design gives them, and each decision of the player as one operation
// that changes them and saves what changed in one flush, so that a game
// stopped at any moment keeps the decision whole or not at all. The screens
// read the values and call the operations; they show what was decided (the
// coin panel's coins only animate a payment or an award already saved).
//
// Arrays indexed by room (1..5) or item (1..10) leave index 0 empty so that
// the index equals the number. Every operation is given the store it saves to.

#include <cstdint>

#include "progress/coin_ledger.h"
#include "progress/level_progression.h"
#include "progress/progress_store.h"

/// A purchase of the item a room offers.
struct ItemPurchase {
    int room = 0;                // 1..5
    int item = 0;                // 1..10, the item paid for
    std::int32_t count = 0;      // the room's items bought once it is paid (its Item_Open_Level)
    std::int32_t price = 0;      // what it costs
    bool hasDefaultLook = true;  // the room shows the item before any variant is picked
    bool opensNextRoom = false;  // the room is one of 1 to 4, whose last item opens the next
};

class Progress {
public:
    static constexpr int kRooms = 5;
    static constexpr int kItems = 10;
    static constexpr int kVariants = 3;
    static constexpr std::int32_t kFirstCoins = 500;

    /// `log` (borrowed, outlives the model) takes the lines of the load and of the decisions.
    explicit Progress(ProgressLog& log) : log_(log) {}

    // --- the saved values ---
    /// The coin balance ("TotalGameCoin") with the payments and awards still
    /// landing on the counter; the counter shows Coin_Ledger.shown().
    CoinLedger Coin_Ledger{kFirstCoins};
    std::int32_t Open_Level_No = 1;            // "OpenLevelNo": rooms 1 to it are open
    std::int32_t which_hidden_level = 0;       // "HiddenLevelNo", 0 before the first level
    std::int32_t SubLevel_No = 0;              // "HiddenSubLevelNo"
    std::int32_t Item_Open_Level[7] = {};      // "LevelItemComplete%d": items bought per room
    std::int32_t MainTain_Value[20][20] = {};  // "LevelItemApply%d_%d": [room][item] variant, 0 none

    /// Seeds `store` on the first run ("isFirst" missing or false), then loads
    /// the values from it and logs each, in the order the start-up log shows
    /// them. Every value is checked against what this game can store in its
    /// key (one table, in progress_load.cpp): a value outside (a boolean where
    /// a number belongs too) reads as the nearest that is (a count as the items
    /// its looks show bought; a room's items as none while the room is not
    /// open; a look of an item not bought as none), with one warning naming the
    /// key, the value and what the game uses. The store keeps what it holds
    /// until the game saves the key. A room finished but whose next room never
    /// opened (a game stopped in the 1.2 s between) opens it now.
    void seedAndLoad(ProgressStore& store);
    /// A room's entry reads an item's variant from the store again, as the
    /// load reads it (one outside 0..3, or one of an item the room's count
    /// does not include, reads 0, without a warning), and keeps it. Returns it.
    std::int32_t reloadItemLook(const ProgressStore& store, int room, int item);

    // --- the decisions, each saved in one flush ---
    /// An award of `amount` (whole coins of 100): the balance rises at once and
    /// is saved. No operation (0, nothing saved) for less than one coin.
    CoinLedger::Operation awardCoins(ProgressStore& store, std::int32_t amount);
    /// A payment for something the store does not keep (hints): the balance
    /// falls and is saved. No operation (nothing saved) when it may not be spent.
    CoinLedger::Operation payCoins(ProgressStore& store, std::int32_t price);
    /// A room's item paid for: the balance, the room's count, the item's first
    /// variant when it has no look of its own yet, and, for the last item of
    /// a room that opens the next, that next room, all in one save; the count
    /// is kept at once. Open_Level_No itself rises when the room finishes
    /// (openRoomAfter). No operation (nothing saved) when it may not be spent.
    CoinLedger::Operation buyItem(ProgressStore& store, const ItemPurchase& purchase);
    /// The variant the player picks for an item: saved, and kept as the store
    /// reads it back. Returns what is kept.
    std::int32_t chooseLook(ProgressStore& store, int room, int item, std::int32_t variant);
    /// The room's count confirmed (Done): saved, and kept as the store reads it back.
    std::int32_t completeItems(ProgressStore& store, int room, std::int32_t count);
    /// Opens the room after `room` when `room` is the highest open one or
    /// above: Open_Level_No up by one, logged "Open Level No %d" and saved.
    void openRoomAfter(ProgressStore& store, int room);
    /// The hidden-object scene is entered: the next sub-level after the one
    /// saved (level_progression.h) is kept and saved, the level and the
    /// sub-level together. Logs "Play All Level Upto 30" when the cycle starts
    /// again, and then the place ("which_hidden_level=%d", "SubLevel_No=%d").
    HiddenLevelStep enterNextHiddenLevel(ProgressStore& store);

private:
    void seedFirstRun(ProgressStore& store) const;
    void load(const ProgressStore& store);
    void readHiddenPlace(const std::map<std::string, std::string>& entries);
    void readRooms(const std::map<std::string, std::string>& entries);
    void openNextRoom(ProgressStore& store);
    void openRoomsAfterFinishedOnes(ProgressStore& store);
    void saveBalance(ProgressStore& store);

    ProgressLog& log_;
};
