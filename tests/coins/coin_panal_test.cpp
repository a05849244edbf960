// The coin panel in a room, through the headless game on the generated pack:
// payments and awards landing coin by coin, the not-enough-coins pop-up and
// the level it opens, coins that are promised or still flying.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game_session.h"

using namespace testing_support;

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> seeded(std::initializer_list<std::string> keys) {
    std::vector<std::string> args;
    args.insert(args.end(), {"--store", "isFirst=1", "--store", "OpenLevelNo=5"});
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    return onGamePack(args);
}

// The "Total_Coin---%d" steps after time `from`.
std::vector<OutputLine> coinSteps(const GameSession& game, double from = 0) {
    std::vector<OutputLine> steps;
    for (const auto& l : linesStarting(game.lines(), "log", "Total_Coin---"))
        if (l.time >= from) steps.push_back(l);
    return steps;
}

double timeOf(const GameSession& game, const std::string& logLine) {
    const auto found = linesStarting(game.lines(), "log", logLine);
    return found.empty() ? -1 : found.back().time;
}

// From 3,200 coins, the study room's fifth item (3,000: thirty coins over
// 4.65 s) bought and confirmed while its coins still fly: the sixth is offered.
void payForAnItemAndConfirmIt(GameSession& game) {
    game.enterRoom(5);
    game.tap(positionOf(game.state()["thumb5"]));
    game.wait(1.5);
    game.tap(game.state()["done_btn"]);
    game.wait(1.45);
}

}  // namespace

TEST(CoinPanel, APaymentOfExactlyThePriceLandsInFiveSavedStepsToZero) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=500"}));
    game.enterRoom(1);
    game.tap(positionOf(game.state()["thumb1"]));
    game.wait(1.5);
    const double call = timeOf(game, "You Have Enough Coin");
    ASSERT_GT(call, 0);
    const auto steps = coinSteps(game);
    ASSERT_EQ(steps.size(), 5u);
    const double expected[] = {0.3, 0.45, 0.6, 0.75, 0.9};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(steps[i].text, "Total_Coin---" + std::to_string(400 - 100 * i));
        EXPECT_NEAR(steps[i].time - call, expected[i], kFrame / 2) << "coin " << i;
    }
    EXPECT_EQ(game.state()["coins"], "0");
    EXPECT_EQ(game.store()["TotalGameCoin"], "0");
}

namespace {

// From a room whose pop-up is open: Play, the level played to its end, and
// its Next back to the room.
void playTheLevelFromThePopup(GameSession& game) {
    game.tap(game.state()["popup_play"]);
    game.wait(1.6);  // the level's touches come on at 1.5 s
    ASSERT_TRUE(playHiddenObjectLevel(game));
}

}  // namespace

TEST(CoinPanel, BackFromTheLevelTheRoomBuysTheItemByItselfWhenTheAwardCoversIt) {
    struct Case {
        const char* name;
        std::string complete;  // items of the living room already complete
        int item;
        const char* coinsAfter;
        bool bought;
    };
    for (const Case& c : {Case{"enough", "0", 1, "0", true}, Case{"too little", "3", 4, "500", false}}) {
        SCOPED_TRACE(c.name);
        TempDir data;
        GameSession game(data.path(), seeded({"TotalGameCoin=0", "LevelItemComplete1=" + c.complete}));
        game.enterRoom(1);
        game.tap(positionOf(game.state()["thumb" + std::to_string(c.item)]));
        game.wait(0.5);
        ASSERT_EQ(game.state()["popup_open"], "1");
        playTheLevelFromThePopup(game);
        game.wait(1.0);  // the payment, when the award covers the price, lands by 0.9 s
        auto s = game.state();
        EXPECT_EQ(s["screen"], "Vel_Living_Room");
        EXPECT_EQ(s["popup_open"], "0");
        EXPECT_EQ(s["coins"], c.coinsAfter);
        EXPECT_EQ(s["panel_open"], c.bought ? "1" : "0");
        EXPECT_EQ(game.store()["TotalGameCoin"], c.coinsAfter);
        EXPECT_EQ(coinSteps(game).size(), c.bought ? 10u : 5u) << "the award, then the payment";
    }
}

// Coins of a payment still flying are spent already: a second purchase may
// not count them again (it used to, and the balance fell below zero).
TEST(CoinPanelFaults, APurchaseWhileAPaymentLandsCountsItsCoinsAsSpent) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=3200", "LevelItemComplete5=4"}));
    payForAnItemAndConfirmIt(game);
    auto s = game.state();
    ASSERT_EQ(fieldsOf(s["thumb6"])[3], "1.00") << "the next marker is offered";
    ASSERT_GT(std::stoi(s["coins"]), 500)
        << "coins still flying: the counter still shows more than the price";
    game.tap(positionOf(s["thumb6"]));  // 500
    game.wait(0.5);
    EXPECT_EQ(game.state()["popup_open"], "1");
    game.wait(4.0);
    EXPECT_EQ(game.state()["coins"], "200");
    EXPECT_EQ(game.store()["TotalGameCoin"], "200");
}

// Leaving while coins fly used to drop the rest: a 3,000-coin item for less.
TEST(CoinPanelFaults, CoinsStillFlyingWhenTheSceneGoesLandAtOnce) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=3000", "LevelItemComplete5=4"}));
    game.enterRoom(5);
    game.tap(positionOf(game.state()["thumb5"]));
    game.wait(0.8);
    game.run("key back\nwait 0.2");
    game.tap(game.state()["exit_yes"]);
    game.wait(0.2);
    EXPECT_EQ(game.state()["screen"], "level_screen");
    EXPECT_EQ(game.state()["coins"], "0");
    EXPECT_EQ(game.store()["TotalGameCoin"], "0");
    EXPECT_EQ(coinSteps(game).size(), 30u);
}

// The room under a hidden-object level used to stay behind, paused, when the
// level was left for room select: its payment never landed in full.
TEST(CoinPanelFaults, LeavingTheLevelForRoomSelectLetsGoOfTheRoomAndLandsItsCoins) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=3200", "LevelItemComplete5=4"}));
    payForAnItemAndConfirmIt(game);
    game.tap(positionOf(game.state()["thumb6"]));  // 500, with 200 to spend: the pop-up
    game.wait(0.5);
    game.tap(game.state()["popup_play"]);
    game.wait(0.5);
    auto s = game.state();
    ASSERT_EQ(s["screen"], "Hidden_Object");
    ASSERT_EQ(s["scenes"], "2");
    ASSERT_GT(std::stoi(s["coins"]), 200) << "the room's payment is still landing";
    ASSERT_EQ(game.store()["TotalGameCoin"], "200") << "and is saved whole";
    game.wait(1.1);
    game.run("key back\nwait 0.2");
    game.tap(game.state()["exit_yes"]);
    game.wait(0.2);
    s = game.state();
    EXPECT_EQ(s["screen"], "level_screen");
    EXPECT_EQ(s["scenes"], "1");
    EXPECT_EQ(game.store()["TotalGameCoin"], "200");
    EXPECT_EQ(coinSteps(game).size(), 30u);
}

// The counter moves coin by coin, the store at once: a game killed while the
// coins fly has the payment whole and the item it bought.
TEST(CoinPanel, TheStoreHoldsAPaymentWholeWhileItsCoinsLandOneByOne) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=3000", "LevelItemComplete5=4"}));
    game.enterRoom(5);
    game.tap(positionOf(game.state()["thumb5"]));
    game.wait(0.8);
    auto s = game.state();
    const int landed = static_cast<int>(coinSteps(game).size());
    ASSERT_GT(landed, 0);
    ASSERT_LT(landed, 30);
    EXPECT_EQ(s["coins"], std::to_string(3000 - 100 * landed));
    EXPECT_EQ(s["coins_paying"], std::to_string(30 - landed));
    EXPECT_EQ(game.store()["TotalGameCoin"], "0");
    EXPECT_EQ(game.store()["LevelItemComplete5"], "5");
    game.kill();
    std::map<std::string, std::string> stored;
    for (const auto& [k, v] : runHarness(data.path(), "store\n").storeEntries()) stored[k] = v;
    EXPECT_EQ(stored["TotalGameCoin"], "0");
    EXPECT_EQ(stored["LevelItemComplete5"], "5");
}

TEST(CoinPanel, TheBackKeyOpensTheExitPopupOncePerSceneAndNotBeforeOneAndAHalfSeconds) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=0"}));
    game.run("wait 1.2\ntap 512 232\nwait 2.5\ntap 179.38 518.4\nwait 0.45\nwait 1.0\nkey back\nwait 0.1");
    EXPECT_EQ(game.state().count("exit_yes"), 0u) << "the key is off for 1.5 s";
    game.run("wait 1.0\nkey back\nwait 0.1");
    ASSERT_EQ(game.state().count("exit_yes"), 1u);
    game.tap(game.state()["exit_no"]);
    game.run("wait 0.2\nkey back\nwait 0.2");
    EXPECT_EQ(game.state().count("exit_yes"), 0u) << "a second press in the same scene does nothing";
}
