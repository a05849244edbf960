/*
 * Runs seedAndLoadProgress on settings files in a temporary folder and checks its effect in three
 * places: the progress globals, the stored keys and the log lines. A test that needs an earlier
 * run's file writes it through a store in an inner block, which ends before the store under test
 * opens the same path. The globals belong to the process, not to a store, so they are put back to
 * known values before each fixture test. Where a test opens one more store after the load, it does
 * so to read what reached the disk rather than what the first store holds in memory.
 */
#include "app/saved_progress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "load_log.h"

namespace {

// The load writes into these globals and they outlive a test, so without this a value left by an
// earlier load could pass for one just read from the file.
void resetGlobalsToTheirInitialValues() {
    Coin_Ledger.reset(500);
    Open_Level_No = 1;
    which_hidden_level = 0;
    SubLevel_No = 0;
    for (auto& v : Item_Open_Level) v = 0;
    for (auto& row : MainTain_Value)
        for (auto& v : row) v = 0;
}

class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsToTheirInitialValues();
        // The process id and the test's name in the folder name keep test programs running side by
        // side, and the tests within one, off each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("casolara-progress-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reaches TearDown, and process ids come round again, so a
        // folder of this name may still hold an old store that would turn a first run into a later
        // one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "settings.txt").string();
        // Only lines of the Log kind are kept, so a warning never disturbs the comparisons with
        // the expected load log.
        engine::setLogSink([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Log) logLines.push_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is.
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Gives an empty string when the file cannot be opened.
    std::string fileText() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    std::string path;
    std::vector<std::string> logLines;
};

}  // namespace

TEST(SavedProgressKeys, AreWrittenInDecimalWithoutLeadingZeros) {
    EXPECT_EQ(itemApplyKey(2, 10), "LevelItemApply2_10");
    EXPECT_EQ(itemApplyKey(1, 1), "LevelItemApply1_1");
    EXPECT_EQ(itemCompleteKey(5), "LevelItemComplete5");
    // Row-major, 20 to a row: [3][7] is element 67.
    EXPECT_EQ(&MainTain_Value[0][0] + 67, &MainTain_Value[3][7]);
}

TEST_F(SavedProgress, FirstRunSeedsExactlyTheSixtyKeysAndLogsTheLoadInOrder) {
    {
        engine::SettingsStore store(path);
        seedAndLoadProgress(store);
    }
    engine::SettingsStore reopened(path);
    const auto entries = reopened.entries();
    // Five single keys, five room counters and 5 x 10 item keys make the sixty. The exact size,
    // together with the lookups below, shows that no other key was written.
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(kStoredKeyCount));
    EXPECT_EQ(entries.at("isFirst"), "true");
    EXPECT_EQ(entries.at("TotalGameCoin"), "500");
    EXPECT_EQ(entries.at("OpenLevelNo"), "1");
    EXPECT_EQ(entries.at("HiddenLevelNo"), "0");
    EXPECT_EQ(entries.at("HiddenSubLevelNo"), "0");
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(entries.at(itemCompleteKey(r)), "0");
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(entries.at(itemApplyKey(r, i)), "0");
    }
    EXPECT_EQ(Coin_Ledger.balance(), 500);
    EXPECT_EQ(Open_Level_No, 1);
    EXPECT_EQ(total_hint, 10);
    EXPECT_EQ(logLines, expectedLoadLog(500, 1));
}

// A save of each key would leave a first run killed half-way with some keys,
// and the previous generation with one key fewer than the file.
TEST_F(SavedProgress, AFirstRunSeedsEveryKeyInOneSave) {
    engine::SettingsStore store(path);
    seedAndLoadProgress(store);
    // The first store is still open and the test has not called flush, so a full count here means
    // the seeding saved by itself.
    EXPECT_EQ(engine::SettingsStore(path).entries().size(), static_cast<std::size_t>(kStoredKeyCount));
    EXPECT_FALSE(std::filesystem::exists(path + ".prev")) << "a save came before the one that seeds";
}

TEST_F(SavedProgress, ALaterRunLoadsWhatIsStoredAndRewritesNothing) {
    {
        engine::SettingsStore store(path);
        seedAndLoadProgress(store);
        // These values differ from the seeded 500 and 0, so the second load cannot pass by seeding
        // again.
        store.setIntegerForKey("TotalGameCoin", 1200);
        store.setIntegerForKey(itemCompleteKey(3), 4);
        store.setIntegerForKey(itemApplyKey(3, 7), 2);
        store.flush();
    }
    const std::string before = fileText();
    // The text alone would not show a rewrite with the same content. A new inode gives away a file
    // put in its place, and the modification time, compared to the nanosecond, a write into the
    // same file.
    struct stat statBefore {};
    ASSERT_EQ(::stat(path.c_str(), &statBefore), 0);
    // From here the globals and the log can only show what the second load did.
    resetGlobalsToTheirInitialValues();
    logLines.clear();

    engine::SettingsStore store(path);
    seedAndLoadProgress(store);

    struct stat statAfter {};
    ASSERT_EQ(::stat(path.c_str(), &statAfter), 0);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(statAfter.st_ino, statBefore.st_ino) << "the file was replaced";
    EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
    EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
    EXPECT_EQ(Coin_Ledger.balance(), 1200);
    EXPECT_EQ(Item_Open_Level[3], 4);
    EXPECT_EQ(MainTain_Value[3][7], 2);
    EXPECT_EQ((&MainTain_Value[0][0])[67], 2);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Item_Open_Level[3]=4"), 1);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "MainTain_Value[3][7]=2"), 1);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Total_Coin=1200"), 1);
}

// Only "isFirst" decides whether to seed. The absent keys read as 0, which stands for the coins,
// while room 0 is raised to 1 in memory; the store still has its single entry afterwards.
TEST_F(SavedProgress, AStoreMarkedSeededButEmptyLoadsZerosWithRoomOneOpenAndSeedsNothing) {
    {
        engine::SettingsStore store(path);
        store.setBoolForKey("isFirst", true);
        store.flush();
    }
    engine::SettingsStore store(path);
    seedAndLoadProgress(store);
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(Coin_Ledger.balance(), 0);
    EXPECT_EQ(Open_Level_No, 1);
    EXPECT_EQ(logLines, expectedLoadLog(0, 1));
}

// Values a damaged or edited store holds that would leave the game unplayable
// (every room locked, a balance below 0) load as the nearest playable value;
// the store keeps what it holds.
TEST_F(SavedProgress, OutOfRangeRoomsAndCoinsLoadAsTheNearestValueInRangeWithAWarning) {
    // Lambdas without captures convert to plain function pointers, so each row of the table can
    // name the global it checks.
    const auto openRoom = [] { return Open_Level_No; };
    const auto coins = [] { return Coin_Ledger.balance(); };
    const struct {
        const char* key;
        int stored;
        std::int32_t (*global)();
        int loaded;
    } cases[] = {
        {"OpenLevelNo", 0, openRoom, 1},   {"OpenLevelNo", -1, openRoom, 1},
        {"OpenLevelNo", 6, openRoom, 5},   {"OpenLevelNo", INT32_MIN, openRoom, 1},
        {"TotalGameCoin", -100, coins, 0}, {"TotalGameCoin", INT32_MIN, coins, 0},
        {"OpenLevelNo", 5, openRoom, 5},   {"TotalGameCoin", 0, coins, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        // This takes away the folder too, and the loop does not make it again, so the save below
        // relies on the store creating it.
        std::filesystem::remove_all(dir);
        resetGlobalsToTheirInitialValues();
        {
            engine::SettingsStore store(path);
            store.setBoolForKey("isFirst", true);
            store.setIntegerForKey("TotalGameCoin", 700);
            store.setIntegerForKey("OpenLevelNo", 2);
            // Set last, it replaces one of the two valid values above, so the other key gives no
            // cause for a warning. With OpenLevelNo=6 the store holds 700 coins and room 6, room 5
            // is loaded, and the one warning contains "OpenLevelNo=6".
            store.setIntegerForKey(c.key, c.stored);
            store.flush();
        }
        std::vector<std::string> warnings;
        engine::setLogSink([&](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Warn) warnings.push_back(line);
        });
        engine::SettingsStore store(path);
        seedAndLoadProgress(store);
        EXPECT_EQ(c.global(), c.loaded);
        EXPECT_EQ(store.getIntegerForKey(c.key), c.stored) << "in memory only";
        // The last two rows, room 5 and 0 coins, sit exactly on the limits and must load without a
        // warning.
        if (c.loaded == c.stored) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(std::string(c.key) + "=" + std::to_string(c.stored)),
                      std::string::npos)
                << warnings[0];
        }
    }
}

TEST_F(SavedProgress, AFirstRunCutShortBeforeItsLastStepSeedsAgain) {
    {
        // What a first run leaves when killed after some keys but before "isFirst".
        engine::SettingsStore store(path);
        store.setIntegerForKey("TotalGameCoin", 900);
        store.setIntegerForKey("OpenLevelNo", 3);
        store.flush();
    }
    engine::SettingsStore store(path);
    seedAndLoadProgress(store);
    EXPECT_EQ(store.entries().size(), static_cast<std::size_t>(kStoredKeyCount));
    // The seeding overwrites the 900 coins and room 3 instead of only filling in the keys that are
    // absent.
    EXPECT_EQ(Coin_Ledger.balance(), 500);
    EXPECT_EQ(Open_Level_No, 1);
}

// A game stopped between a room's tenth item and the opening of the next room
// (1.2 s later) left that room finished and the next one locked.
TEST_F(SavedProgress, ARoomFinishedButNotYetOpeningTheNextOpensItAtStartUp) {
    {
        engine::SettingsStore store(path);
        store.setBoolForKey("isFirst", true);
        store.setIntegerForKey("OpenLevelNo", 2);
        store.setIntegerForKey("LevelItemComplete1", 10);
        store.setIntegerForKey("LevelItemComplete2", 10);
        // Room 3 has 4 of its 10 items, so the opening moves one step, from 2 to 3, and stops
        // there.
        store.setIntegerForKey("LevelItemComplete3", 4);
        store.flush();
    }
    engine::SettingsStore store(path);
    seedAndLoadProgress(store);
    EXPECT_EQ(Open_Level_No, 3);
    EXPECT_EQ(store.getIntegerForKey("OpenLevelNo"), 3);
    EXPECT_EQ(logLines.back(), "Open Level No 3");
    // Nothing in the test flushes after the load, so a fresh store finding 3 shows that the load
    // itself saved the opened room.
    EXPECT_EQ(engine::SettingsStore(path).getIntegerForKey("OpenLevelNo"), 3) << "flushed";
}

TEST_F(SavedProgress, AFinishedStudyRoomOpensNothingMore) {
    {
        engine::SettingsStore store(path);
        store.setBoolForKey("isFirst", true);
        store.setIntegerForKey("OpenLevelNo", 5);
        // With all ten items done in room 5 as well, only the upper limit of five rooms keeps a
        // sixth from being opened.
        for (int room = 1; room <= 5; ++room) store.setIntegerForKey(itemCompleteKey(room), 10);
        store.flush();
    }
    engine::SettingsStore store(path);
    seedAndLoadProgress(store);
    EXPECT_EQ(Open_Level_No, 5);
    // An opened room would add its "Open Level No" line at the end, as in the test above; here the
    // load's own last line stays last.
    EXPECT_EQ(logLines.back(), "SubLevel_No=0");
}
