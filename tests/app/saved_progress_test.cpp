#include "app/saved_progress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "load_log.h"
#include "progress/level_progression.h"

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
        dir = std::filesystem::temp_directory_path() /
              ("casolara-progress-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "settings.txt").string();
        engine::setLogSink([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Log) logLines.push_back(line);
        });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    /// From now on the warnings logged go into `warnings`, emptied first.
    void collectWarnings() {
        warnings.clear();
        engine::setLogSink([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Warn) warnings.push_back(line);
        });
    }
    /// The store's file holding `text`, in its folder made anew.
    void writeStoreFile(const std::string& text) const {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(path) << text;
    }
    std::string fileText() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    std::string path;
    std::vector<std::string> logLines;
    std::vector<std::string> warnings;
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
        store.setIntegerForKey("TotalGameCoin", 1200);
        store.setIntegerForKey("OpenLevelNo", 3);
        store.setIntegerForKey(itemCompleteKey(1), 10);
        store.setIntegerForKey(itemCompleteKey(2), 10);
        store.setIntegerForKey(itemCompleteKey(3), 7);
        store.setIntegerForKey(itemApplyKey(3, 7), 2);
        store.flush();
    }
    const std::string before = fileText();
    struct stat statBefore {};
    ASSERT_EQ(::stat(path.c_str(), &statBefore), 0);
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
    EXPECT_EQ(Item_Open_Level[3], 7);
    EXPECT_EQ(MainTain_Value[3][7], 2);
    EXPECT_EQ((&MainTain_Value[0][0])[67], 2);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Item_Open_Level[3]=7"), 1);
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
        std::filesystem::remove_all(dir);
        resetGlobalsToTheirInitialValues();
        {
            engine::SettingsStore store(path);
            store.setBoolForKey("isFirst", true);
            store.setIntegerForKey("TotalGameCoin", 700);
            store.setIntegerForKey("OpenLevelNo", 2);
            store.setIntegerForKey(c.key, c.stored);
            store.flush();
        }
        collectWarnings();
        engine::SettingsStore store(path);
        seedAndLoadProgress(store);
        EXPECT_EQ(c.global(), c.loaded);
        EXPECT_EQ(store.getIntegerForKey(c.key), c.stored) << "in memory only";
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

// Every key holding what this game never stores: each is read as what the
// game can use, with one warning naming the key, the value and what is used,
// and the file keeps what it holds. The store: room 1 open with three items
// bought (items 1 and 2 show their own look, item 3 was given look 2),
// hidden-object level 5, sub-level 2, 700 coins.
TEST_F(SavedProgress, EveryValueOutOfItsRangeIsReadAsWhatTheGameCanUseWithAWarning) {
    const std::vector<std::string> base = {
        "HiddenLevelNo=5", "HiddenSubLevelNo=2", "LevelItemApply1_3=2", "LevelItemComplete1=3",
        "OpenLevelNo=1",   "TotalGameCoin=700",  "isFirst=true"};
    const auto coins = [] { return Coin_Ledger.balance(); };
    const auto openRoom = [] { return Open_Level_No; };
    const auto level = [] { return which_hidden_level; };
    const auto room1 = [] { return Item_Open_Level[1]; };
    const auto room2 = [] { return Item_Open_Level[2]; };
    const auto look = [](int room, int item) { return [=] { return MainTain_Value[room][item]; }; };
    // A place the cycle never reaches is kept: what matters is the next scene's
    // level and sub-level (as 10 × level + sub-level).
    const auto next = [] {
        const HiddenLevel entry = nextHiddenLevel({which_hidden_level, SubLevel_No}).entry;
        return 10 * entry.level + entry.subLevel;
    };
    const std::string readsAs = "the game reads it as ";
    const std::string plays = "the next hidden-object scene plays ";
    const std::string again = " (the cycle starts again)";
    const struct {
        std::string line;    // written over the base
        std::string warned;  // the key=value the warning names
        std::string tail;    // what it says the game uses
        std::function<std::int32_t()> global;
        std::int32_t used;
    } cases[] = {
        {"isFirst=7", "isFirst=7", readsAs + "true", coins, 700},  // true: seeding would wipe the progress
        {"TotalGameCoin=-100", "TotalGameCoin=-100", readsAs + "0", coins, 0},
        {"TotalGameCoin=true", "TotalGameCoin=true", readsAs + "0", coins, 0},
        {"TotalGameCoin=2000000000", "TotalGameCoin=2000000000", readsAs + "1000000000", coins, 1000000000},
        {"OpenLevelNo=0", "OpenLevelNo=0", readsAs + "1", openRoom, 1},
        {"OpenLevelNo=6", "OpenLevelNo=6", readsAs + "5", openRoom, 5},
        {"OpenLevelNo=false", "OpenLevelNo=false", readsAs + "1", openRoom, 1},
        {"HiddenLevelNo=31", "HiddenLevelNo=31", plays + "level 1, sub-level 1" + again, next, 11},
        {"HiddenLevelNo=-1", "HiddenLevelNo=-1", plays + "level 1, sub-level 1" + again, next, 11},
        {"HiddenLevelNo=true", "HiddenLevelNo=true", readsAs + "0", level, 0},
        {"HiddenLevelNo=0", "HiddenSubLevelNo=2", plays + "level 1, sub-level 1" + again, next, 11},
        {"HiddenLevelNo=30", "HiddenSubLevelNo=2", plays + "level 1, sub-level 1" + again, next, 11},
        {"HiddenSubLevelNo=7", "HiddenSubLevelNo=7", plays + "level 1, sub-level 1" + again, next, 11},
        {"HiddenSubLevelNo=0", "HiddenSubLevelNo=0", plays + "level 6, sub-level 1", next, 61},
        {"LevelItemComplete1=11", "LevelItemComplete1=11", readsAs + "3", room1, 3},  // three have looks
        {"LevelItemComplete1=-2", "LevelItemComplete1=-2", readsAs + "3", room1, 3},
        {"LevelItemComplete1=true", "LevelItemComplete1=true", readsAs + "3", room1, 3},
        {"LevelItemComplete2=4", "LevelItemComplete2=4", readsAs + "0", room2, 0},  // room 2 is not open
        {"LevelItemApply1_4=7", "LevelItemApply1_4=7", readsAs + "0", look(1, 4), 0},
        {"LevelItemApply1_3=true", "LevelItemApply1_3=true", readsAs + "0", look(1, 3), 0},
        {"LevelItemApply1_5=2", "LevelItemApply1_5=2", readsAs + "0", look(1, 5), 0},  // item 5 is not bought
        {"LevelItemApply2_1=1", "LevelItemApply2_1=1", readsAs + "0", look(2, 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + ": " + c.warned);
        resetGlobalsToTheirInitialValues();
        const std::string key = c.line.substr(0, c.line.find('='));
        std::string file = "casolara-settings 1\n";
        for (const std::string& line : base)
            if (line.substr(0, line.find('=')) != key) file += line + "\n";
        file += c.line + "\n";
        writeStoreFile(file);
        collectWarnings();
        engine::SettingsStore store(path);
        seedAndLoadProgress(store);
        std::vector<std::string> naming;
        for (const std::string& w : warnings)
            if (w.find("stored " + c.warned + " ") == 0) naming.push_back(w);
        ASSERT_EQ(naming.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_TRUE(naming[0].ends_with("; " + c.tail)) << naming[0];
        EXPECT_EQ(c.global(), c.used);
        EXPECT_EQ(fileText(), file) << "the file keeps what it holds";
    }
    // The store as the game writes it warns of nothing.
    std::string file = "casolara-settings 1\n";
    for (const std::string& line : base) file += line + "\n";
    writeStoreFile(file);
    collectWarnings();
    engine::SettingsStore store(path);
    seedAndLoadProgress(store);
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    EXPECT_EQ(Item_Open_Level[1], 3);
    EXPECT_EQ(MainTain_Value[1][3], 2);
    EXPECT_EQ(which_hidden_level, 5);
    EXPECT_EQ(SubLevel_No, 2);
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
