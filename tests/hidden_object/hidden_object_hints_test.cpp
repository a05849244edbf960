// Hints: each tap on the hint button points at the object of the hint slot
// and uses one hint; with none left the purchase pop-up opens, whose packs are
// paid through the coin panel and fly to the counter.
#include <gtest/gtest.h>

#include "hidden_object_play.h"

using namespace hidden_object_test;

namespace {

constexpr double kHintGuard = 1.05;  // a little over the 1.0 s the hint tap occupies

std::string hintPicture(int count) {
    return "HO_Hint_Number_" + std::to_string(count) + ".png";
}

double lastTapAt(const LiveGame& game) {
    return game.now() - kFrame;
}

// The "+ n" label's state "x y visible text", without its place: "visible text".
std::string flightShows(const State& state) {
    const std::string& value = state.at("plus_label");
    const auto afterX = value.find(' ');
    return value.substr(value.find(' ', afterX + 1) + 1);
}

// Uses all ten hints (the count at every start of the game), one a second.
void useAllHints(LiveGame& game) {
    const std::string button = game.state().at("hint_btn");
    for (int i = 0; i < 10; ++i) {
        game.tap(button);
        game.wait(kHintGuard);
    }
}

// Uses the ten hints and opens the purchase pop-up; returns the pop-up's
// state once its buttons take taps (1.0 s on).
State openPurchasePopup(LiveGame& game) {
    useAllHints(game);
    game.tap(game.state().at("hint_btn"));
    game.wait(kHintGuard);
    return game.state();
}

// A run whose room 1 offers item 4 (1500 coins), so up to 1400 coins still
// leads to the hidden-object scene.
std::vector<std::string> withCoins(int coins) {
    return storeArgs(coins, {"LevelItemComplete1=3"});
}

}  // namespace

TEST(HiddenObjectHints, TenHintsCountDownFromTenAndTheEleventhOpensThePopUp) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const int firstListed = scene.order[0];
    const State& start = scene.start;
    EXPECT_EQ(start.at("hint_picture"), hintPicture(10));
    for (int left = 9; left >= 0; --left) {
        game.tap(start.at("hint_btn"));
        const double tapped = lastTapAt(game);
        const State now = game.state();
        EXPECT_EQ(now.at("hints"), std::to_string(left));
        EXPECT_EQ(now.at("hint_picture"), hintPicture(left));
        EXPECT_EQ(plays(game, "HO_hint_sound.mp3", tapped).size(), 1u) << "hint " << 10 - left;
        EXPECT_EQ(now.at("hint_mark"), positionOf(start.at("obj" + std::to_string(firstListed))))
            << "every hint points at the object of slot 1 until it is found";
        game.wait(kHintGuard);
    }
    game.tap(start.at("hint_btn"));
    const double opening = lastTapAt(game);
    game.wait(0.5);
    const State opened = game.state();
    EXPECT_EQ(linesStarting(game, "log", "Hint Popup Open", opening).size(), 1u);
    EXPECT_EQ(opened.at("hint_popup_open"), "1");
    EXPECT_EQ(opened.at("hints"), "0");
    EXPECT_EQ(plays(game, "HO_hint_sound.mp3", opening).size(), 0u);

    // Close is ignored for the first 1.0 s after the tap that opened the pop-up.
    game.tap(opened.at("hint_close"));
    game.wait(0.5);
    EXPECT_EQ(game.state().at("hint_popup_open"), "1");
    game.tap(opened.at("hint_close"));
    game.wait(0.3);
    EXPECT_EQ(game.state().at("hint_popup_open"), "0");
    EXPECT_EQ(linesStarting(game, "log", "Tag_No 3", opening).size(), 2u);
}

// After the ninth find one slot still shows an object and the hint finds it;
// after the tenth no slot does, and the hint button gives nothing.
TEST(HiddenObjectHints, TheHintFollowsTheLastListedObjectAndStopsWhenNoneIsLeft) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const auto& order = scene.order;
    const State& start = scene.start;
    for (int f = 0; f < 9; ++f) {
        game.tap(start.at("obj" + std::to_string(order[f])));
        game.wait(1.2);
    }
    game.tap(start.at("hint_btn"));
    const State ninth = game.state();
    EXPECT_EQ(ninth.at("found"), "9");
    EXPECT_EQ(ninth.at("hints"), "9");
    EXPECT_EQ(ninth.at("hint_mark"), positionOf(start.at("obj" + std::to_string(order[9]))));
    game.wait(kHintGuard);
    game.tap(start.at("obj" + std::to_string(order[9])));
    game.wait(1.2);
    game.tap(start.at("hint_btn"));  // the panel has gone; the button's place still answers
    const double last = lastTapAt(game);
    game.wait(0.1);
    const State done = game.state();
    EXPECT_EQ(done.at("found"), "10");
    EXPECT_EQ(done.at("hints"), "9") << "no hint is used when no slot shows an object";
    EXPECT_EQ(plays(game, "HO_hint_sound.mp3", last).size(), 0u);
}

TEST(HintPurchase, PackOneWithExactlyTwoHundredCoinsFliesTwoHintsToTheCounter) {
    EnteredScene scene(storeArgs(200));
    LiveGame& game = scene.game;
    const State popup = openPurchasePopup(game);
    game.tap(popup.at("buy1"));
    const double released = game.now();
    game.wait(0.35);
    const State flying = game.state();
    game.wait(0.5);  // 0.85 s: the label has reached the counter
    const State arrived = game.state();
    game.wait(0.1);  // 0.95 s: it has gone with a burst at the counter
    const State gone = game.state();
    game.wait(0.4);  // 1.35 s: the pop-up has shrunk away
    const State closed = game.state();

    const auto coins = linesStarting(game, "log", "Total_Coin---", released);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].text, "Total_Coin---100");
    EXPECT_EQ(coins[1].text, "Total_Coin---0");
    EXPECT_NEAR(coins[0].time - released, 0.3, 0.002);
    EXPECT_NEAR(coins[1].time - released, 0.45, 0.002);
    EXPECT_EQ(flying.at("hints"), "2");
    EXPECT_EQ(flying.at("hint_picture"), hintPicture(2));
    EXPECT_EQ(flightShows(flying), "1 + 2");
    EXPECT_EQ(arrived.at("plus_label"), "960.00 28.80 1 + 2");
    EXPECT_EQ(gone.at("plus_label"), "960.00 28.80 0 + 2");
    EXPECT_EQ(gone.at("hint_mark"), "961.80 28.00") << "the burst marks the hint counter";
    const auto sound = plays(game, "HO_hint_sound.mp3", released);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_NEAR(sound[0].time - released, 0.9, 2 * kFrame);
    const auto shrink = plays(game, "Entry_SFX.mp3", released);
    ASSERT_EQ(shrink.size(), 1u);
    EXPECT_NEAR(shrink[0].time - released, 1.0, 2 * kFrame);
    EXPECT_EQ(gone.at("hint_popup_open"), "1");
    EXPECT_EQ(closed.at("hint_popup_open"), "0");
    EXPECT_EQ(closed.at("coins"), "0");
}

TEST(HintPurchase, PackOneWithAHundredCoinsShowsTheMessageAndCloses) {
    EnteredScene scene(storeArgs(100));
    LiveGame& game = scene.game;
    const State popup = openPurchasePopup(game);
    game.tap(popup.at("buy1"));
    const double released = game.now();
    game.wait(0.5);
    const State after = game.state();

    const auto boxes = linesStarting(game, "box", "", released);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Sorry\tYou Don't have coins");
    const auto shrink = plays(game, "Entry_SFX.mp3", released);
    ASSERT_EQ(shrink.size(), 1u);
    EXPECT_NEAR(shrink[0].time - released, 0.1, 2 * kFrame);
    EXPECT_EQ(after.at("hint_popup_open"), "0");
    EXPECT_EQ(after.at("hints"), "0");
    EXPECT_EQ(after.at("coins"), "100");
    EXPECT_TRUE(linesStarting(game, "log", "Total_Coin---", released).empty());
}

// Two quick purchases both pay and both add hints; the flight shows the pack
// of the last one.
TEST(HintPurchase, TwoQuickPurchasesBothCountAndTheFlightShowsTheLast) {
    EnteredScene scene(withCoins(700));
    LiveGame& game = scene.game;
    const State popup = openPurchasePopup(game);
    game.tap(popup.at("buy1"));
    game.wait(0.1);
    game.tap(popup.at("buy2"));
    const double second = game.now();
    game.wait(0.35);
    const State flying = game.state();
    game.wait(1.5);
    const State after = game.state();

    EXPECT_EQ(flightShows(flying), "1 + 5");
    EXPECT_EQ(plays(game, "HO_hint_sound.mp3", second).size(), 1u) << "one flight";
    EXPECT_EQ(after.at("hints"), "7");
    EXPECT_EQ(after.at("coins"), "0");
    EXPECT_EQ(after.at("hint_popup_open"), "0");
}

// Known fault 1: Close released within 0.3 s of a purchase made the flight
// read the pack table at Close's tag 3, outside the two packs.
TEST(HintPurchase, CloseRightAfterAPurchaseStillFliesTheBoughtPack) {
    EnteredScene scene(withCoins(500));
    LiveGame& game = scene.game;
    const State popup = openPurchasePopup(game);
    game.tap(popup.at("buy2"));
    const double released = game.now();
    game.wait(0.1);
    game.tap(popup.at("hint_close"));
    game.wait(0.25);
    const State flying = game.state();
    game.wait(1.5);
    const State after = game.state();

    EXPECT_EQ(linesStarting(game, "log", "Tag_No 3", released).size(), 1u);
    EXPECT_EQ(flightShows(flying), "1 + 5");
    const engine::Vec2 start = pointOf(flying.at("plus_label"));
    EXPECT_GT(start.x, 683.0f) << "it flies from pack 2's place towards the counter";
    EXPECT_LT(start.y, 250.0f);
    EXPECT_EQ(after.at("plus_label"), "960.00 28.80 0 + 5");
    EXPECT_EQ(after.at("hints"), "5");
    EXPECT_EQ(after.at("coins"), "0");
}

// Known fault 2: a second purchase while the first one's coins were still
// flying saw the balance before they landed and took it below zero.
TEST(HintPurchase, CoinsStillFlyingToAPurchaseCannotPayForAnother) {
    EnteredScene scene(storeArgs(300));
    LiveGame& game = scene.game;
    const State popup = openPurchasePopup(game);
    game.tap(popup.at("buy1"));
    const double first = game.now();
    game.wait(0.1);
    game.tap(popup.at("buy1"));
    game.wait(1.5);
    const State after = game.state();
    game.run("store");

    EXPECT_EQ(linesStarting(game, "box", "Sorry\tYou Don't have coins", first).size(), 1u);
    const auto steps = linesStarting(game, "log", "Total_Coin---", first);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.back().text, "Total_Coin---100");
    EXPECT_EQ(after.at("coins"), "100");
    EXPECT_EQ(after.at("hints"), "2");
    EXPECT_EQ(linesStarting(game, "store", "TotalGameCoin\t", first).back().text, "TotalGameCoin\t100");
}

// The coin panel above the pop-up stays usable: its Level button and the back
// key close the pop-up before the exit pop-up asks.
TEST(HintPurchase, TheCoinPanelClosesThePopUpBeforeAskingToLeave) {
    for (const bool byKey : {false, true}) {
        EnteredScene scene;
        LiveGame& game = scene.game;
        const State popup = openPurchasePopup(game);
        ASSERT_EQ(popup.at("hint_popup_open"), "1");
        if (byKey)
            game.run("key back");
        else
            game.tap(popup.at("level_btn"));
        game.wait(0.6);
        const State asked = game.state();
        EXPECT_EQ(asked.at("hint_popup_open"), "0") << (byKey ? "back key" : "Level button");
        EXPECT_EQ(asked.count("exit_yes"), 1u) << (byKey ? "back key" : "Level button");
    }
}

// While the pop-up is closed, a tap at either buy button's place still plays
// the tap sound.
TEST(HintPurchase, TheBuyButtonsPlacesAnswerWithTheTapSoundWhileClosed) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const State popup = openPurchasePopup(game);
    for (const char* buy : {"buy1", "buy2"})
        for (int n = 1; n <= 10; ++n)
            ASSERT_FALSE(inObjectBox(1, n, pointOf(popup.at(buy)))) << buy << ", " << n;
    game.tap(popup.at("hint_close"));
    game.wait(1.1);
    ASSERT_EQ(game.state().at("hint_popup_open"), "0");
    for (const char* buy : {"buy1", "buy2"}) {
        const double before = game.now();
        game.tap(popup.at(buy));
        EXPECT_EQ(plays(game, "tapbutton.mp3", before).size(), 1u) << buy;
        EXPECT_EQ(game.state().at("hints"), "0") << buy;
        game.wait(0.2);
    }
}
