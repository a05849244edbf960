// Entering a hidden-object scene advances the saved progress by one sub-level
// and saves it at once; a damaged saved place starts the cycle again instead of
// building a level that cannot be finished.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/store_file.h"
#include "hidden_object_play.h"
#include "placement_table.h"

using namespace hidden_object_test;
using testing_support::TempDir;

namespace {

struct Entry {
    int savedLevel, savedSub;
    int level, sub;
    bool restarts;  // with the log "Play All Level Upto 30"
};

void PrintTo(const Entry& e, std::ostream* os) {
    *os << "(" << e.savedLevel << ", " << e.savedSub << ") -> (" << e.level << ", " << e.sub << ")";
}

class HiddenObjectProgression : public testing::TestWithParam<Entry> {};

std::string storedValue(const LiveGame& game, const std::string& key) {
    std::string value;
    for (const auto& l : game.output().lines)
        if (l.kind == "store" && l.text.rfind(key + "\t", 0) == 0) value = l.text.substr(key.size() + 1);
    return value;
}

}  // namespace

TEST_P(HiddenObjectProgression, EnteringPlaysTheNextSubLevelAndSavesIt) {
    const Entry e = GetParam();
    TempDir data;
    LiveGame game(data.path(), storeArgs(0, {"HiddenLevelNo=" + std::to_string(e.savedLevel),
                                             "HiddenSubLevelNo=" + std::to_string(e.savedSub)}));
    const double built = enterHiddenObjectScene(game);
    game.wait(1.5);
    const State state = game.state();
    game.run("store");

    EXPECT_EQ(state.at("screen"), "Hidden_Object");
    EXPECT_EQ(state.at("level"), std::to_string(e.level));
    EXPECT_EQ(state.at("sublevel"), std::to_string(e.sub));
    EXPECT_EQ(storedValue(game, "HiddenLevelNo"), std::to_string(e.level));
    EXPECT_EQ(storedValue(game, "HiddenSubLevelNo"), std::to_string(e.sub));
    // Both keys in one save: the generation before it on disk is the place as
    // it was before entering, never the new level with the old sub-level.
    const auto before = autoplay::readStoreFile((data.path() / "settings.txt.prev").string());
    ASSERT_TRUE(before);
    EXPECT_EQ(before->count("HiddenLevelNo") ? before->at("HiddenLevelNo") : "0",
              std::to_string(e.savedLevel));
    EXPECT_EQ(before->count("HiddenSubLevelNo") ? before->at("HiddenSubLevelNo") : "0",
              std::to_string(e.savedSub));
    EXPECT_EQ(linesStarting(game, "log", "Play All Level Upto 30").size(), e.restarts ? 1u : 0u);
    const auto levelLogs = linesStarting(game, "log", "which_hidden_level=", built);
    const auto subLogs = linesStarting(game, "log", "SubLevel_No=", built);
    ASSERT_EQ(levelLogs.size(), 1u);
    ASSERT_EQ(subLogs.size(), 1u);
    EXPECT_EQ(levelLogs[0].text, "which_hidden_level=" + std::to_string(e.level));
    EXPECT_EQ(subLogs[0].text, "SubLevel_No=" + std::to_string(e.sub));

    // The sub-level's ten objects are the ones listed and reported, each where
    // the level's placement puts it; every picture of the level exists.
    const int first = (e.sub - 1) * 10 + 1;
    for (int n = 1; n <= 30; ++n) {
        const bool ours = n >= first && n < first + 10;
        ASSERT_EQ(state.count("obj" + std::to_string(n)), ours ? 1u : 0u) << "object " << n;
        if (!ours) continue;
        const ObjectPlace place = getObjectPosition(e.level, n);
        const engine::Vec2 at = pointOf(state.at("obj" + std::to_string(n)));
        EXPECT_NEAR(at.x, place.x, 0.006) << "object " << n;
        EXPECT_NEAR(at.y, place.y, 0.006) << "object " << n;
    }
    for (int n : listedObjects(state))
        if (n != 0) {
            EXPECT_TRUE(n >= first && n < first + 10) << "slot lists " << n;
        }
    for (const auto& warning : game.output().textsOf("warn"))
        EXPECT_EQ(warning.find("HO_"), std::string::npos) << warning;
}

INSTANTIATE_TEST_SUITE_P(Table, HiddenObjectProgression,
                         testing::Values(Entry{0, 0, 1, 1, false},  // the first entry after installing
                                         Entry{1, 1, 1, 2, false}, Entry{1, 2, 1, 3, false},
                                         Entry{1, 3, 2, 1, false}, Entry{29, 3, 30, 1, false},
                                         Entry{30, 1, 1, 1, true},  // the cycle starts again
                                         Entry{4, 0, 5, 1, false},  // a level saved without its sub-level
                                         Entry{0, 3, 1, 1, false}));

// Known fault 3: a damaged or edited store once built a level with no picture
// and every object at (0, 0), which could never be finished.
INSTANTIATE_TEST_SUITE_P(DamagedStore, HiddenObjectProgression,
                         testing::Values(Entry{31, 1, 1, 1, true}, Entry{-4, 2, 1, 1, true},
                                         Entry{12, 7, 1, 1, true}, Entry{12, -1, 1, 1, true},
                                         Entry{0, 1, 1, 1, true}, Entry{0, 2, 1, 1, true}));
