// Finding the listed objects: the panel refills in the shuffled order, the
// counter follows each tap at once, the tenth find pays 500 coins and, after
// the cheer, opens the reward pop-up whose buttons lead out of the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "hidden_object_play.h"
#include "placement_table.h"

using namespace hidden_object_test;

namespace {

constexpr double kFindGuard = 1.2;

std::string objField(int n) {
    return "obj" + std::to_string(n);
}

int shownSlots(const State& state) {
    int shown = 0;
    for (int n : listedObjects(state)) shown += n != 0;
    return shown;
}

// The time of the last tap's touch-down: the frame that found the object.
double lastTapAt(const LiveGame& game) {
    return game.now() - kFrame;
}

// Level 1 as the player meets it on a first run: a whole sub-level found in
// the order the objects are listed. Returns the time of the tenth tap.
double findAllInListedOrder(EnteredScene& scene) {
    LiveGame& game = scene.game;
    double tenthTapAt = 0;
    for (int f = 1; f <= 10; ++f) {
        const State before = game.state();
        const int n = scene.order[f - 1];
        const int slot = slotOf(before, n);
        EXPECT_NE(slot, 0) << "find " << f << ": object " << n << " is not listed";
        game.tap(before.at(objField(n)));
        tenthTapAt = lastTapAt(game);
        const State right = game.state();
        EXPECT_EQ(right.at("found_text"), std::to_string(f) + "/10") << "right after tap " << f;
        EXPECT_EQ(right.at("found"), std::to_string(f));
        game.wait(kFindGuard);
        const State after = game.state();
        EXPECT_EQ(after.at(objField(n)), "10000.00 10000.00 0") << "found object " << n << " is parked";
        if (f <= 5) {
            EXPECT_EQ(slotOf(after, scene.order[f + 4]), slot) << "find " << f << " refills its slot";
        } else if (f < 10) {
            EXPECT_EQ(listedObjects(after)[slot], 0) << "find " << f << " leaves its slot empty";
        }
        EXPECT_EQ(shownSlots(after), f <= 5 ? 5 : 10 - f) << "after find " << f;
    }
    return tenthTapAt;
}

}  // namespace

TEST(HiddenObjectFinding, AWholeSubLevelRefillsInOrderThenPaysAndOpensTheReward) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const double tenthTapAt = findAllInListedOrder(scene);

    const auto complete = linesStarting(game, "log", "Level Complete");
    ASSERT_EQ(complete.size(), 1u);
    const double done = complete[0].time;
    EXPECT_NEAR(done - tenthTapAt, 0.8, 0.002);
    game.wait(6.5);
    const State reward = game.state();

    // The award lands coin by coin, each step saved: 500 in all by 0.9 s.
    const auto steps = linesStarting(game, "log", "Total_Coin---", done);
    ASSERT_EQ(steps.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(steps[i].text, "Total_Coin---" + std::to_string(100 * (i + 1)));
        EXPECT_NEAR(steps[i].time - done, 0.3 + 0.15 * i, 0.002);
    }
    ASSERT_EQ(plays(game, "HO_well_done.mp3", done).size(), 1u);
    ASSERT_EQ(plays(game, "HO_cheer.mp3", done).size(), 1u);
    EXPECT_NEAR(plays(game, "HO_cheer.mp3", done)[0].time - done, 2.48, 2 * kFrame);

    // 5.83 s after completion the reward pop-up grows in; 0.2 s later the interstitial.
    const auto opened = plays(game, "Entry_SFX.mp3", done + 5.0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0].time - done, 5.83, 2 * kFrame);
    const auto interstitial = linesStarting(game, "ad", "interstitialAd", done);
    ASSERT_EQ(interstitial.size(), 1u);
    EXPECT_NEAR(interstitial[0].time - opened[0].time, 0.2, 2 * kFrame);
    EXPECT_EQ(reward.at("complete_open"), "1");
    EXPECT_EQ(reward.at("reward_text"), "500");
    EXPECT_EQ(reward.at("coins"), "500");
    EXPECT_EQ(shownSlots(reward), 0);
}

TEST(HiddenObjectFinding, NextReturnsToTheRoomWhosePendingPurchaseThenCompletes) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    findAllInListedOrder(scene);
    game.wait(6.5);
    game.tap(game.state().at("complete_next"));
    const double tapped = lastTapAt(game);
    game.wait(1.5);
    const State room = game.state();

    const auto back = linesStarting(game, "scene", "Vel_Living_Room", tapped);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_LT(back[0].time - tapped, 3 * kFrame);
    EXPECT_EQ(room.at("screen"), "Vel_Living_Room");
    EXPECT_EQ(room.at("current_item"), "1");
    EXPECT_EQ(room.at("panel_open"), "1") << "the item paid for with the award shows its variants";
    EXPECT_EQ(room.at("coins"), "0");
    const auto paid = linesStarting(game, "log", "Total_Coin---", tapped);
    ASSERT_EQ(paid.size(), 5u);
    EXPECT_EQ(paid.back().text, "Total_Coin---0");
}

TEST(HiddenObjectFinding, LevelLeadsToTheRoomSelectScreenAndMoreKeepsThePopUp) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    findAllInListedOrder(scene);
    game.wait(6.5);
    const State reward = game.state();
    game.tap(reward.at("level_btn"));  // the reward pop-up's backdrop covers the coin panel
    game.wait(0.6);
    EXPECT_EQ(game.state().count("exit_yes"), 0u)
        << "the coin panel's Level button answered through the pop-up";
    game.tap(reward.at("complete_more"));
    const double more = lastTapAt(game);
    game.wait(1.1);  // the guard of the More tap
    const State stays = game.state();
    EXPECT_EQ(linesStarting(game, "ad", "moreApps", more).size(), 1u);
    EXPECT_EQ(stays.at("screen"), "Hidden_Object");
    EXPECT_EQ(stays.at("complete_open"), "1");

    game.tap(reward.at("complete_level"));
    const double level = lastTapAt(game);
    game.wait(1.5);
    const auto roomSelect = linesStarting(game, "scene", "level_screen", level);
    ASSERT_EQ(roomSelect.size(), 1u);
    EXPECT_LT(roomSelect[0].time - level, 3 * kFrame);
    EXPECT_EQ(game.state().at("screen"), "level_screen");
    EXPECT_EQ(game.state().at("scenes"), "1") << "the room that pushed the level is let go of too";
}

// A tap on a listed-to-be object spends the tap: the guard is busy for 1.2 s
// and a listed object tapped meanwhile is not found.
TEST(HiddenObjectFinding, ATapOnAnObjectNotListedYetIsSpent) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const auto& order = scene.order;
    const State& state = scene.start;
    const int unlisted = order[9];  // Find_Order[10]
    const int listed = order[0];
    ASSERT_EQ(slotOf(state, unlisted), 0);
    for (int m = 1; m < unlisted; ++m)
        ASSERT_FALSE(inObjectBox(1, m, pointOf(state.at(objField(unlisted)))))
            << "object " << m << " would decide";

    game.tap(state.at(objField(unlisted)));
    const double spent = lastTapAt(game);
    game.wait(0.5);
    game.tap(state.at(objField(listed)));
    const State meanwhile = game.state();
    game.wait(kFindGuard);
    game.tap(state.at(objField(listed)));
    const State after = game.state();

    EXPECT_TRUE(plays(game, "HO_Tap_Object.mp3", spent).size() == 1u);
    EXPECT_EQ(meanwhile.at("found"), "0") << "the listed object tapped 0.5 s after the spent tap";
    EXPECT_EQ(after.at("found"), "1");
    EXPECT_EQ(after.at(objField(unlisted)).substr(after.at(objField(unlisted)).size() - 1), "1");
}

// The twenty objects of the other sub-levels are clutter: a tap on one does
// nothing, not even busy the guard, so a listed object right after is found.
TEST(HiddenObjectFinding, ATapOnAnObjectOfAnotherSubLevelDoesNothing) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const auto& order = scene.order;
    const State& state = scene.start;
    int clutter = 0;
    for (int n = 11; n <= 30 && clutter == 0; ++n) {
        const ObjectPlace place = getObjectPosition(1, n);
        const engine::Vec2 p{static_cast<float>(place.x), static_cast<float>(place.y)};
        bool clear = true;
        for (int m = 1; m <= 10; ++m) clear = clear && !inObjectBox(1, m, p);
        if (clear) clutter = n;
    }
    ASSERT_NE(clutter, 0);
    const ObjectPlace place = getObjectPosition(1, clutter);

    game.run("tap " + std::to_string(place.x) + " " + std::to_string(place.y));
    const double tapped = lastTapAt(game);
    game.wait(2 * kFrame);
    game.tap(state.at(objField(order[0])));
    const State after = game.state();

    EXPECT_EQ(plays(game, "HO_Tap_Object.mp3", tapped).size(), 1u);
    EXPECT_EQ(after.at("found"), "1") << "the listed object right after the clutter";
}

// Two taps on two listed objects 0.5 s apart: the second is not a find; a
// found object's place answers nothing once it has gone.
TEST(HiddenObjectFinding, NothingIsFoundTwiceNorWhileAFindPlaysOut) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const auto& order = scene.order;
    const State& state = scene.start;
    game.tap(state.at(objField(order[0])));
    game.wait(0.5);
    game.tap(state.at(objField(order[1])));
    const State second = game.state();
    game.wait(kFindGuard);
    game.tap(state.at(objField(order[0])));  // where the found one stood
    const double formerPlace = lastTapAt(game);
    game.wait(2 * kFrame);
    game.tap(state.at(objField(order[1])));
    const State after = game.state();

    EXPECT_EQ(second.at("found"), "1");
    EXPECT_EQ(plays(game, "HO_Tap_Object.mp3", formerPlace).size(), 1u) << "only the last tap finds";
    EXPECT_EQ(after.at("found"), "2");
}
