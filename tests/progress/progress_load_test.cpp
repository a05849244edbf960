// The load of the progress over a store held in a map: the first run's one
// save, a later run's none, and what each start reads. The checks of every
// stored value are tested over the game's real store (tests/app).
#include <gtest/gtest.h>

#include <string>

#include "map_store.h"
#include "progress/progress.h"
#include "progress/progress_keys.h"  // kStoredKeyCount

TEST(ProgressLoad, AFirstRunSeedsEveryKeyInOneSaveWithIsFirstWrittenLast) {
    ListLog log;
    Progress progress(log);
    MapStore store;
    progress.seedAndLoad(store);
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(store.saves[0].size(), static_cast<std::size_t>(kStoredKeyCount));
    EXPECT_EQ(store.writeOrder.back(), "isFirst");
    EXPECT_EQ(store.saves[0].at("isFirst"), "true");
    EXPECT_EQ(store.saves[0].at("TotalGameCoin"), "500");
    EXPECT_EQ(store.saves[0].at("OpenLevelNo"), "1");
    for (const auto& [key, value] : store.saves[0]) {
        if (key != "isFirst" && key != "TotalGameCoin" && key != "OpenLevelNo") {
            EXPECT_EQ(value, "0") << key;
        }
    }
    EXPECT_EQ(log.lines.size(), 5u * 11u + 4u);
    EXPECT_EQ(log.lines.back(), "SubLevel_No=0");
    EXPECT_TRUE(log.warnings.empty());
}

// Two models over two stores: what one loads is its own.
TEST(ProgressLoad, ALaterRunReadsItsStoreAndSavesNothing) {
    const struct {
        std::map<std::string, std::string> stored;
        std::int32_t coins, openRoom, room3Items, room3Item7Look, level, subLevel;
    } cases[] = {
        {{{"isFirst", "true"},
          {"TotalGameCoin", "1200"},
          {"OpenLevelNo", "3"},
          {"LevelItemComplete3", "7"},
          {"LevelItemApply3_7", "2"},
          {"HiddenLevelNo", "12"},
          {"HiddenSubLevelNo", "3"}},
         1200,
         3,
         7,
         2,
         12,
         3},
        // Marked seeded and nothing else: zeros, with room 1 open.
        {{{"isFirst", "true"}}, 0, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ListLog log;
        Progress progress(log);
        MapStore store(c.stored);
        progress.seedAndLoad(store);
        EXPECT_TRUE(store.saves.empty());
        EXPECT_EQ(progress.Coin_Ledger.balance(), c.coins);
        EXPECT_EQ(progress.Open_Level_No, c.openRoom);
        EXPECT_EQ(progress.Item_Open_Level[3], c.room3Items);
        EXPECT_EQ(progress.MainTain_Value[3][7], c.room3Item7Look);
        progress.MainTain_Value[3][7] = 3;
        EXPECT_EQ(progress.reloadItemLook(store, 3, 7), c.room3Item7Look);
        EXPECT_EQ(progress.MainTain_Value[3][7], c.room3Item7Look);
        EXPECT_EQ(progress.which_hidden_level, c.level);
        EXPECT_EQ(progress.SubLevel_No, c.subLevel);
        EXPECT_EQ(log.lines.back(), "SubLevel_No=" + std::to_string(c.subLevel));
    }
}

// A game stopped in the 1.2 s between a room's tenth item and the opening of
// the next left that room finished and the next one locked.
TEST(ProgressLoad, RoomsFinishedButNeverOpeningTheNextOpenItOneSaveEach) {
    ListLog log;
    Progress progress(log);
    MapStore store({{"isFirst", "true"},
                    {"OpenLevelNo", "1"},
                    {"LevelItemComplete1", "10"},
                    {"LevelItemComplete2", "10"},
                    {"LevelItemComplete3", "4"}});
    progress.seedAndLoad(store);
    EXPECT_EQ(progress.Open_Level_No, 3);
    EXPECT_EQ(store.saves, (std::vector<MapStore::Save>{{{"OpenLevelNo", "2"}}, {{"OpenLevelNo", "3"}}}));
    EXPECT_EQ(log.warnings.size(), 2u);
}
