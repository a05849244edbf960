// A hidden-object level loads its own pictures only: every level once loaded
// level 1's panel pictures too (its slots were made from level 1's first
// picture before they were given their own), a whole atlas of sixty pictures.
#include <gtest/gtest.h>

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

}  // namespace
