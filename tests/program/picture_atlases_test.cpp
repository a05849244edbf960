// A hidden-object level loads its own pictures only: every level once loaded
// level 1's panel pictures too (its slots were made from level 1's first
// picture before they were given their own), a whole atlas of sixty pictures.
// The title screen's pictures, decoded while the GL starts, are still reported
// as the screen asks for them when they are missing or broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "damaged_pack.h"
#include "game_session.h"

using namespace testing_support;

namespace {

// From the title into room 1, whose first item costs more than the player
// has; its pop-up's Play opens the hidden-object level after the stored one.
void enterLevelAfter(GameSession& game) {
    game.enterRoom(1);
    auto room = game.state();
    game.tap(room["thumb" + room["next_item"]]);
    game.wait(0.6);  // the not-enough-coins pop-up has grown in
    game.tap(game.state()["popup_play"]);
    game.wait(1.5);  // the panel's slots have popped in
}

TEST(PictureAtlases, AHiddenObjectLevelLoadsNoPictureOfAnotherLevel) {
    const DamagedPack pack(onGamePack().back(), "HO_Panal_Obj_1_1.png", Damage::Missing);
    for (int level = 2; level <= 30; level += 14) {
        SCOPED_TRACE("level " + std::to_string(level));
        TempDir data;
        GameSession game(data.path(),
                         {"--assets", pack.path().string(), "--store", "isFirst=1", "--store",
                          "OpenLevelNo=1", "--store", "TotalGameCoin=0", "--store",
                          "HiddenLevelNo=" + std::to_string(level - 1), "--store", "HiddenSubLevelNo=3"});
        enterLevelAfter(game);
        auto state = game.state();
        ASSERT_EQ(state["screen"], "Hidden_Object");
        ASSERT_EQ(state["level"], std::to_string(level));
        for (const std::string& warning : game.output().textsOf("warn"))
            EXPECT_EQ(warning.find("HO_Panal_Obj_1_"), std::string::npos) << warning;
    }
}

// Its warning comes where decoding on demand printed it: as the title screen
// is built (between its two log lines), once, at the launch's moment.
TEST(PictureAtlases, ABrokenTitleScreenPictureIsReportedAsTheScreenAsksForIt) {
    const struct {
        const char* file;
        Damage damage;
        std::string warning;
    } cases[] = {
        {"MS_Bg.png", Damage::Missing, "missing asset MS_Bg.png"},
        {"MS_Title.png", Damage::Garbage, "bad picture MS_Title.png"},
        {"MS_Play_button.png", Damage::Truncated, "bad picture MS_Play_button.png"},
        {"Exit_PopUp_MORE.png", Damage::Missing, "missing asset Exit_PopUp_MORE.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const DamagedPack pack(onGamePack().back(), c.file, c.damage);
        TempDir data;
        std::vector<std::string> args = onGamePack();
        args.insert(args.end(), {"--assets", pack.path().string()});  // the last --assets is the one
        const HarnessResult run = runHarness(data.path(), "wait 0.1\n", args);
        ASSERT_EQ(run.exitCode, 0);
        const auto at = [&](const std::string& kind, const std::string& text) {
            return std::find_if(run.lines.begin(), run.lines.end(),
                                [&](const OutputLine& l) { return l.kind == kind && l.text == text; });
        };
        const auto warned = at("warn", c.warning);
        ASSERT_NE(warned, run.lines.end());
        EXPECT_EQ(warned->time, 0.0);
        EXPECT_LT(at("log", "Open a2"), warned);
        EXPECT_LT(warned, at("log", "Open a3"));
        EXPECT_EQ(run.textsOf("warn"), std::vector<std::string>{c.warning});
    }
}

}  // namespace
