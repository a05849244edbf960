// The loading screen between two rooms, through the headless game on the
// generated pack (--trace shows the ad calls).
#include <gtest/gtest.h>

#include <algorithm>

#include "menu_session.h"

using namespace testing_support;
using menus_test::adCallsAfter;
using menus_test::kFrame;
using menus_test::seeded;

TEST(LoadingScreen, FillsInFiftyTicksAndOpensTheNextRoomOnce) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=0", "LevelItemComplete1=10"}));
    game.enterRoom(1);
    game.wait(0.5);  // Next comes in at set-up: 1 s wait, 0.5 s slide
    auto s = game.state();
    ASSERT_EQ(s["next_btn"], "989.00 725.00");
    game.tap(s["next_btn"]);
    game.wait(0.5);
    const auto shown = linesStarting(game.lines(), "scene", "Loading_AD");
    ASSERT_EQ(shown.size(), 1u);
    const double start = shown[0].time;
    game.wait(2.55 - (game.now() - start));
    EXPECT_EQ(game.state()["percent"], "10");  // ticks at 2.1 … 2.5 s
    game.tap(game.state()["more_btn"]);
    game.wait(5.0);
    const auto rooms = linesStarting(game.lines(), "scene", "Vel_Kitchen");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NEAR(rooms[0].time - start, 7.1, 2 * kFrame);
    EXPECT_EQ(game.state()["room"], "2");
    const auto ads = adCallsAfter(game, start);
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "moreApps"), 1);
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "interstitialAd"), 1);
}
