// Start-up through the headless game: the first-run seeding and its log, a
// later run that rewrites nothing, the launch order, and background/foreground.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness_run.h"
#include "load_log.h"

using testing_support::HarnessResult;
using testing_support::runHarness;
using testing_support::TempDir;

namespace {

// Every file of the data folder with its bytes, inode and modification time.
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        files[entry.path().string()] = bytes.str() + "|" + std::to_string(st.st_ino) + "|" +
                                       std::to_string(st.st_mtim.tv_sec) + "." +
                                       std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

// Index of the first line of `kind` whose text is `text` (or starts with it when `prefix`).
long indexOf(const HarnessResult& run, const std::string& kind, const std::string& text,
             bool prefix = false) {
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const auto& l = run.lines[i];
        if (l.kind == kind && (prefix ? l.text.rfind(text, 0) == 0 : l.text == text))
            return static_cast<long>(i);
    }
    return -1;
}

}  // namespace

TEST(Launch, FirstRunSeedsTheSixtyKeysAndLogsTheLoadInOrder) {
    TempDir data;
    const HarnessResult run = runHarness(data.path(), "store\n");
    ASSERT_EQ(run.exitCode, 0);

    std::vector<std::string> expected = expectedLoadLog(500, 1);
    for (const char* line : {"Open a1", "Open a2", "Open a3"}) expected.push_back(line);
    const auto logs = run.textsOf("log");
    ASSERT_GE(logs.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.begin() + static_cast<long>(expected.size())),
              expected);

    const auto store = run.storeEntries();
    ASSERT_EQ(store.size(), 60u);
    for (const auto& [key, value] : store) {
        const char* expected = key == "isFirst"         ? "true"
                               : key == "TotalGameCoin" ? "500"
                               : key == "OpenLevelNo"   ? "1"
                                                        : "0";
        EXPECT_EQ(value, expected) << key;
    }
}

TEST(Launch, StartsTheMusicAndTheTopBannerBeforeTheMainScreenRuns) {
    TempDir data;
    const HarnessResult run = runHarness(data.path(), "wait 0.1\nstate\n", {"--trace"});
    const long openA1 = indexOf(run, "log", "Open a1");
    const long music = indexOf(run, "sound", "music HO_Bg_Music.mp3", true);
    const long banner = indexOf(run, "ad", "bannerAdTop");
    const long openA2 = indexOf(run, "log", "Open a2");
    const long openA3 = indexOf(run, "log", "Open a3");
    const long scene = indexOf(run, "scene", "Main_Screen");
    ASSERT_GE(openA1, 0);
    EXPECT_LT(openA1, music);
    EXPECT_LT(music, banner);
    EXPECT_LT(banner, openA2);
    EXPECT_LT(openA2, openA3);
    EXPECT_LT(openA3, scene);
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
    EXPECT_EQ(run.stateField("coins"), "500");
    EXPECT_EQ(run.stateField("hints"), "10");
}

TEST(Launch, ALaterRunLoadsTheStoreAndRewritesNothing) {
    TempDir data;
    runHarness(data.path(), "");
    const HarnessResult withCoins = runHarness(data.path(), "", {"--store", "TotalGameCoin=1200"});
    EXPECT_NE(indexOf(withCoins, "log", "Total_Coin=1200"), -1);

    const auto before = snapshot(data.path());
    ASSERT_FALSE(before.empty());
    const HarnessResult again = runHarness(data.path(), "wait 1\nstate\nstore\n");
    EXPECT_EQ(snapshot(data.path()), before);
    EXPECT_NE(indexOf(again, "log", "Total_Coin=1200"), -1);
    EXPECT_EQ(again.stateField("coins"), "1200");
    EXPECT_EQ(again.stateField("hints"), "10");
    EXPECT_EQ(again.storeEntries().size(), 60u);
}

// "OpenLevelNo" missing reads 0, which would lock every room for good.
TEST(Launch, AStoreMarkedSeededButEmptyOpensRoomOneAndLocksTheRest) {
    TempDir data;
    // Play at 1.2 s (the button has grown by 1.0 s); the room-select screen
    // follows 0.4 s later through a 0.3 s fade.
    const HarnessResult run =
        runHarness(data.path(), "wait 1.2\ntap 512 232\nwait 1.5\nstate\nstore\n", {"--store", "isFirst=1"});
    EXPECT_EQ(run.stateField("screen"), "level_screen");
    EXPECT_EQ(run.stateField("coins"), "0");
    for (int k = 1; k <= 5; ++k) {
        const auto room = run.stateField("room" + std::to_string(k));
        ASSERT_TRUE(room) << k;
        EXPECT_EQ(room->substr(room->size() - 2), k == 1 ? " 0" : " 1") << "room " << k << ": " << *room;
    }
    std::vector<std::string> warnings;  // the fixture pack has no sounds: those are warned of too
    for (const std::string& line : run.textsOf("warn"))
        if (line.find("OpenLevelNo") != std::string::npos) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("OpenLevelNo=0 "), std::string::npos) << warnings[0];
    const auto store = run.storeEntries();
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].first, "isFirst");
}

TEST(Launch, BackgroundAndForegroundKeepTheScreenAsItWas) {
    TempDir data;
    const HarnessResult run =
        runHarness(data.path(), "wait 1.5\nstate\nbackground\nwait 2\nforeground\nstate\nwait 0.5\nstate\n");
    std::vector<std::string> positions;
    for (const auto& l : run.lines)
        if (l.kind == "state" && l.text.rfind("play_btn\t", 0) == 0) positions.push_back(l.text);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], positions[1]) << "nothing advances while in the background";
    const auto logs = run.textsOf("log");
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Total_Coin=500"), 1) << "nothing is reloaded";
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
}
