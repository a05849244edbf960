// Each decision of the player on the progress model: what it changes, what it
// saves, and that it saves it in one flush (or, refused, saves nothing).
#include "progress/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_store.h"

namespace {

using Save = MapStore::Save;

// The balance every case starts from unless it says otherwise.
constexpr std::int32_t kStart = 1000;

struct PurchaseCase {
    const char* name;
    std::int32_t openRoom;  // Open_Level_No before
    std::int32_t look;      // MainTain_Value of the item before
    ItemPurchase purchase;
    std::vector<Save> saves;
};

TEST(ProgressPurchase, AnItemPaidForIsSavedWholeWithTheBalanceInOneFlush) {
    const PurchaseCase cases[] = {
        {"an item with a look of its own",
         1,
         0,
         {.room = 1, .item = 3, .count = 3, .price = 300},
         {{{"LevelItemComplete1", "3"}, {"TotalGameCoin", "700"}}}},
        {"an item shown only in a variant gets its first",
         1,
         0,
         {.room = 1, .item = 3, .count = 3, .price = 300, .hasDefaultLook = false},
         {{{"LevelItemComplete1", "3"}, {"LevelItemApply1_3", "1"}, {"TotalGameCoin", "700"}}}},
        {"an item with a variant already keeps it",
         1,
         2,
         {.room = 1, .item = 3, .count = 3, .price = 300, .hasDefaultLook = false},
         {{{"LevelItemComplete1", "3"}, {"TotalGameCoin", "700"}}}},
        {"the tenth item of the highest open room opens the next",
         2,
         0,
         {.room = 2, .item = 10, .count = 10, .price = 1000, .opensNextRoom = true},
         {{{"LevelItemComplete2", "10"}, {"OpenLevelNo", "3"}, {"TotalGameCoin", "0"}}}},
        {"the tenth item of a room below the highest open one opens none",
         3,
         0,
         {.room = 1, .item = 10, .count = 10, .price = 1000, .opensNextRoom = true},
         {{{"LevelItemComplete1", "10"}, {"TotalGameCoin", "0"}}}},
        {"the tenth item of the study room opens none",
         5,
         0,
         {.room = 5, .item = 10, .count = 10, .price = 1000},
         {{{"LevelItemComplete5", "10"}, {"TotalGameCoin", "0"}}}},
        {"a price beyond the balance is refused",
         1,
         0,
         {.room = 1, .item = 3, .count = 3, .price = 1100},
         {}},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListLog log;
        Progress progress(log);
        progress.Coin_Ledger.reset(kStart);
        progress.Open_Level_No = c.openRoom;
        progress.Item_Open_Level[c.purchase.room] = c.purchase.count - 1;
        progress.MainTain_Value[c.purchase.room][c.purchase.item] = c.look;
        MapStore store;

        const CoinLedger::Operation payment = progress.buyItem(store, c.purchase);

        EXPECT_EQ(store.saves, c.saves);
        const bool paid = !c.saves.empty();
        EXPECT_EQ(payment != 0, paid);
        EXPECT_EQ(progress.Coin_Ledger.balance(), paid ? kStart - c.purchase.price : kStart);
        EXPECT_EQ(progress.Coin_Ledger.paymentCoinsInFlight(), paid ? c.purchase.price / 100 : 0);
        EXPECT_EQ(progress.Item_Open_Level[c.purchase.room], c.purchase.count - (paid ? 0 : 1));
        EXPECT_EQ(progress.Open_Level_No, c.openRoom) << "the room opens the next when it finishes";
        EXPECT_EQ(progress.MainTain_Value[c.purchase.room][c.purchase.item], c.look) << "kept as it was";
        if (paid) {
            EXPECT_EQ(store.writeOrder.back(), "TotalGameCoin") << "the balance is written last";
        }
    }
}

// Coins of an award still landing may not be spent, so a purchase the shown
// counter would not cover is refused even though the store holds enough.
TEST(ProgressPurchase, AwardCoinsStillLandingAreNotSpent) {
    ListLog log;
    Progress progress(log);
    progress.Coin_Ledger.reset(100);
    MapStore store;
    ASSERT_NE(progress.awardCoins(store, 500), 0);
    EXPECT_EQ(progress.buyItem(store, {.room = 1, .item = 1, .count = 1, .price = 600}), 0);
    EXPECT_EQ(store.saves, (std::vector<Save>{{{"TotalGameCoin", "600"}}})) << "the award's save alone";
}

TEST(ProgressCoins, AwardsAndPaymentsMoveTheBalanceWholeAndSaveItOnce) {
    enum Kind { Award, Pay };
    const struct {
        const char* name;
        Kind kind;
        std::int32_t balance, amount;
        bool decided;
        std::int32_t after;
    } cases[] = {
        {"the level's award", Award, 500, 500, true, 1000},
        {"an award below one coin", Award, 500, 99, false, 500},
        {"hints paid for", Pay, 300, 300, true, 0},
        {"only whole coins are paid", Pay, 7000, 6050, true, 1000},
        {"more than the balance", Pay, 300, 400, false, 300},
        {"a payment below one coin", Pay, 300, 99, false, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListLog log;
        Progress progress(log);
        progress.Coin_Ledger.reset(c.balance);
        MapStore store;
        const CoinLedger::Operation op =
            c.kind == Award ? progress.awardCoins(store, c.amount) : progress.payCoins(store, c.amount);
        EXPECT_EQ(op != 0, c.decided);
        EXPECT_EQ(progress.Coin_Ledger.balance(), c.after);
        EXPECT_EQ(progress.Coin_Ledger.shown(), c.balance) << "the counter waits for the coins";
        const std::vector<Save> saves =
            c.decided ? std::vector<Save>{{{"TotalGameCoin", std::to_string(c.after)}}} : std::vector<Save>{};
        EXPECT_EQ(store.saves, saves);
    }
}

// The look and the count are kept as the store reads them back.
TEST(ProgressRoom, ALookAndADoneAreEachOneSaveKeptAsReadBack) {
    ListLog log;
    Progress progress(log);
    MapStore store;
    EXPECT_EQ(progress.chooseLook(store, 2, 10, 3), 3);
    EXPECT_EQ(progress.MainTain_Value[2][10], 3);
    EXPECT_EQ(progress.completeItems(store, 2, 10), 10);
    EXPECT_EQ(progress.Item_Open_Level[2], 10);
    EXPECT_EQ(store.saves,
              (std::vector<Save>{{{"LevelItemApply2_10", "3"}}, {{"LevelItemComplete2", "10"}}}));
    EXPECT_EQ(progress.Coin_Ledger.balance(), Progress::kFirstCoins) << "free";
}

TEST(ProgressRoom, AFinishedRoomOpensTheNextOnlyFromTheHighestOpenOne) {
    const struct {
        std::int32_t open;
        int finished;
        std::int32_t after;
    } cases[] = {{1, 1, 2}, {3, 3, 4}, {3, 2, 3}, {2, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("open " + std::to_string(c.open) + ", room " + std::to_string(c.finished) + " finished");
        ListLog log;
        Progress progress(log);
        progress.Open_Level_No = c.open;
        MapStore store;
        progress.openRoomAfter(store, c.finished);
        EXPECT_EQ(progress.Open_Level_No, c.after);
        if (c.after == c.open) {
            EXPECT_TRUE(store.saves.empty());
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_EQ(store.saves, (std::vector<Save>{{{"OpenLevelNo", std::to_string(c.after)}}}));
            EXPECT_EQ(log.lines, (std::vector<std::string>{"Open Level No " + std::to_string(c.after)}));
        }
    }
}

TEST(ProgressHiddenLevel, EnteringASceneSavesTheNextPlaceWholeInOneFlush) {
    const struct {
        HiddenLevel saved, entered;
        bool restarts;
    } cases[] = {
        {{0, 0}, {1, 1}, false}, {{1, 3}, {2, 1}, false}, {{29, 3}, {30, 1}, false},
        {{30, 1}, {1, 1}, true}, {{31, 2}, {1, 1}, true},  // a place no game saves starts the cycle again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("saved (" + std::to_string(c.saved.level) + ", " + std::to_string(c.saved.subLevel) +
                     ")");
        ListLog log;
        Progress progress(log);
        progress.which_hidden_level = c.saved.level;
        progress.SubLevel_No = c.saved.subLevel;
        MapStore store;
        const HiddenLevelStep step = progress.enterNextHiddenLevel(store);
        EXPECT_EQ(step.cycleRestarted, c.restarts);
        EXPECT_EQ(progress.which_hidden_level, c.entered.level);
        EXPECT_EQ(progress.SubLevel_No, c.entered.subLevel);
        EXPECT_EQ(store.saves,
                  (std::vector<Save>{{{"HiddenLevelNo", std::to_string(c.entered.level)},
                                      {"HiddenSubLevelNo", std::to_string(c.entered.subLevel)}}}));
        std::vector<std::string> lines;
        if (c.restarts) lines.push_back("Play All Level Upto 30");
        lines.push_back("which_hidden_level=" + std::to_string(c.entered.level));
        lines.push_back("SubLevel_No=" + std::to_string(c.entered.subLevel));
        EXPECT_EQ(log.lines, lines);
    }
}

}  // namespace
