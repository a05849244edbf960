// The exit pop-up over a room, and the loading screen between two rooms,
// through the headless game on the generated pack (--trace shows the ad calls).
#include <gtest/gtest.h>

#include "game_session.h"

using namespace testing_support;

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> seeded(std::initializer_list<std::string> keys) {
    std::vector<std::string> args = {"--store", "isFirst=1", "--store", "OpenLevelNo=5", "--trace"};
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    return onGamePack(args);
}

std::vector<std::string> adCallsAfter(const GameSession& game, double from) {
    std::vector<std::string> calls;
    for (const auto& l : game.lines())
        if (l.kind == "ad" && l.time >= from && l.text != "bannerHeight") calls.push_back(l.text);
    return calls;
}

// Opens the pop-up with the coin panel's Level button; returns when it was asked for.
double openWithLevel(GameSession& game) {
    game.enterRoom(1);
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
    ASSERT_EQ(scenes.size(), 2u);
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
    game.tap(positionOf(s["thumb1"]));  // under the pop-up's backdrop
    game.wait(0.3);
    EXPECT_EQ(game.state()["current_item"], "0");
    const double no = game.now();
    game.tap(s["exit_no"]);
    EXPECT_EQ(adCallsAfter(game, no), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop"}));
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
