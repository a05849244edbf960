// The exit pop-up over a room, through the headless game on the generated pack
// (--trace shows the ad calls).
#include <gtest/gtest.h>

#include "menu_session.h"

using namespace testing_support;
using menus_test::adCallsAfter;
using menus_test::kFrame;
using menus_test::seeded;

namespace {

// Opens the pop-up with the coin panel's Level button; returns when it was asked for.
double openWithLevel(GameSession& game) {
    // Expects a session seeded with room 1 open. The tap lands on the Level button wherever the
    // state dump places it, and the 0.5 s lets the pop-up come in before its own buttons are used.
    game.enterRoom(1);
    // Read before the tap, so that adCallsAfter from this time also catches the calls the tap
    // itself sets off.
    const double at = game.now();
    game.tap(game.state()["level_btn"]);
    game.wait(0.5);
    return at;
}

}  // namespace

TEST(ExitPopup, YesLeavesForTheRoomSelectScreenOnTouchDown) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=0"}));
    const double asked = openWithLevel(game);
    EXPECT_EQ(adCallsAfter(game, asked), (std::vector<std::string>{"showRectangleBanner 4", "hideBanner"}));
    const auto yes = game.state()["exit_yes"];
    const double down = game.now();
    game.run("down " + yes + "\nwait 0.1");  // never lifted
    const auto scenes = linesStarting(game.lines(), "scene", "level_screen");
    // The first is the room select passed on the way into the room, the second the one Yes leads
    // to.
    ASSERT_EQ(scenes.size(), 2u);
    // Half a frame of tolerance admits 1.5 to 2.5 frames, about 25 to 42 ms, which leaves no room
    // for a fade.
    EXPECT_NEAR(scenes.back().time - down, 2 * kFrame, kFrame / 2) << "no transition";
    const auto closing = adCallsAfter(game, down);
    ASSERT_GE(closing.size(), 2u);
    EXPECT_EQ(closing[0], "rectangleBannerHide");
    EXPECT_EQ(closing[1], "bannerAdTop");
}

TEST(ExitPopup, NoPutsTheTopBannerBackAndTheRoomTakesTouchesAgain) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=500"}));
    openWithLevel(game);
    auto s = game.state();
    // The state was read while the pop-up was open and serves for all three taps, since thumb1 and
    // exit_no keep their places.
    game.tap(positionOf(s["thumb1"]));  // under the pop-up's backdrop
    game.wait(0.3);
    EXPECT_EQ(game.state()["current_item"], "0");
    const double no = game.now();
    game.tap(s["exit_no"]);
    EXPECT_EQ(adCallsAfter(game, no), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop"}));
    // The dump has no exit_yes entry while the pop-up is closed, so its absence means closed.
    EXPECT_EQ(game.state().count("exit_yes"), 0u);
    game.tap(positionOf(s["thumb1"]));
    game.wait(0.3);
    EXPECT_EQ(game.state()["current_item"], "1");
}

TEST(ExitPopup, MoreOpensTheMoreAppsPageAndStaysOpen) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=0"}));
    openWithLevel(game);
    const double more = game.now();
    game.tap(game.state()["exit_more"]);
    EXPECT_EQ(adCallsAfter(game, more), (std::vector<std::string>{"moreApps"}));
    EXPECT_EQ(game.state().count("exit_yes"), 1u);
}
