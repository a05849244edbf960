// The decoration rooms played through the headless game on the generated pack:
// buying, picking and saving variants, redecorating, finishing a room, each
// room's special cases, and the faults a player could run into.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_session.h"

using namespace testing_support;

namespace {

// One frame at 60 per second, about 0.017 s. Tolerances are given in frames because an event shows
// only when a frame is run.
constexpr double kFrame = 1.0 / 60.0;

// A store as an earlier run left it: every room open, then `keys`.
std::vector<std::string> seeded(const std::vector<std::string>& keys, bool trace = false) {
    // The caller's keys come after these. A test may therefore name OpenLevelNo again, as those
    // that start with room 4 locked do with 3, and rely on the later value to hold.
    std::vector<std::string> args = {"--store", "isFirst=1", "--store", "OpenLevelNo=5"};
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    if (trace) args.push_back("--trace");
    return onGamePack(args);
}

// key("LevelItemApply", 1, 3) gives "LevelItemApply1_3". Items count from 1, so 0 stands for no
// item and leaves the suffix out.
std::string key(const char* name, int room, int item = 0) {
    std::string k = name + std::to_string(room);
    if (item) k.append("_").append(std::to_string(item));
    return k;
}

// Taps the offered marker of item `item` and waits until the panel is in.
void buy(GameSession& game, int item) {
    game.tap(positionOf(game.state()["thumb" + std::to_string(item)]));
    game.wait(1.5);
}

// Does not wait, unlike buy and done: how soon the next input follows a pick is what several tests
// are about.
void pick(GameSession& game, int variant) {
    game.tap(game.state()["variant" + std::to_string(variant)]);
}

// Done, then long enough for the next marker (1.2 s) or the room's end.
void done(GameSession& game) {
    game.tap(game.state()["done_btn"]);
    game.wait(1.5);
}

// Matches by prefix, so "Open Level No" without a number counts the line for every room.
int logged(const GameSession& game, const std::string& prefix) {
    return static_cast<int>(linesStarting(game.lines(), "log", prefix).size());
}

}  // namespace

TEST(RoomPlay, AFirstVisitOffersItemOneHalfASecondInAndIgnoresTouchesUntilOneAndAHalf) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=500"}, true));
    // Play is tapped at 1.2 s and the room select appears 0.4 s later. The room tap at 3.7 s thus
    // finds it 2.1 s old, past its 1.5 s guard. The room opens after another 0.4 s, which makes it
    // 0.95 - 0.4 = 0.55 s old when the script ends.
    game.run("wait 1.2\ntap 512 232\nwait 2.5\ntap 179.38 518.4\nwait 0.95");
    const auto shown = linesStarting(game.lines(), "scene", "Vel_Living_Room");
    ASSERT_EQ(shown.size(), 1u);
    const double built = shown[0].time;
    auto s = game.state();
    EXPECT_EQ(s["screen"], "Vel_Living_Room");
    EXPECT_EQ(s["next_item"], "1");
    // The four fields of an item are x, y, the variant and whether it is shown. Variant 0 with 1
    // is a default look; 0 with 0, as for item 3, is nothing there yet.
    EXPECT_EQ(s["item1"], "512.00 471.00 0 1") << "the wall shows its default look";
    EXPECT_EQ(s["item3"], "501.00 87.00 0 0");
    game.tap(positionOf(s["thumb1"]));  // about 0.55 s in: nothing answers yet
    game.wait(0.3);
    EXPECT_EQ(logged(game, "You Have Enough Coin"), 0);
    const auto entries = linesStarting(game.lines(), "sound", "play Entry_SFX.mp3");
    // The title's two buttons play the same sound, so the room's marker is the last entry and not
    // the first.
    ASSERT_FALSE(entries.empty());
    EXPECT_NEAR(entries.back().time - built, 0.5, 2 * kFrame) << "the marker grows in at 0.5 s";
    EXPECT_EQ(fieldsOf(game.state()["thumb1"])[3], "1.00");
}

TEST(RoomPlay, EachVariantPickIsShownAndSavedAndDoneCompletesTheItem) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=500"}, true));
    game.enterRoom(2);  // the kitchen accepts picks in quick succession
    buy(game, 1);
    pick(game, 2);
    game.wait(0.5);
    // Saved at the pick, before Done has been tapped.
    EXPECT_EQ(game.store()["LevelItemApply2_1"], "2");
    pick(game, 3);
    game.wait(0.5);
    pick(game, 3);  // while it pulses: nothing
    game.wait(0.2);
    EXPECT_EQ(fieldsOf(game.state()["item1"])[2], "3");
    // Exactly one line for two picks of variant 3 shows that the second was dropped and not merely
    // saved again with the same value.
    EXPECT_EQ(logged(game, "MainTain_Value[2][1]=3"), 1);
    EXPECT_EQ(game.store()["LevelItemApply2_1"], "3");
    done(game);
    auto s = game.state();
    EXPECT_EQ(s["next_item"], "2");
    EXPECT_EQ(s["panel_open"], "0");
    EXPECT_EQ(fieldsOf(s["thumb1"])[2], "10");
    EXPECT_EQ(fieldsOf(s["thumb2"])[3], "1.00") << "the next marker is offered";
    EXPECT_EQ(game.store()["LevelItemComplete2"], "1");
}

TEST(RoomPlay, ARevealTracesTheOutlineForOneAndAHalfSecondsThenShines) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=500"}, true));
    game.enterRoom(2);
    buy(game, 1);
    // Read before the pick, so the reveal's loop is due one frame later.
    const double picked = game.now();
    pick(game, 1);
    game.wait(2.5);
    const auto loop = linesStarting(game.lines(), "sound", "play Vel_Particle.mp3");
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_NEAR(loop[0].time - picked, kFrame, kFrame / 2);
    // The line reads "play FILE ID". The id ties the stop line below to this very play.
    const std::string id = fieldsOf(loop[0].text)[2];
    const auto stopped = linesStarting(game.lines(), "sound", "stop " + id);
    ASSERT_FALSE(stopped.empty());
    EXPECT_NEAR(stopped[0].time - loop[0].time, 1.5, 2 * kFrame);
    const auto fanfare = linesStarting(game.lines(), "sound", "play HO_Full_Screen.mp3");
    ASSERT_EQ(fanfare.size(), 1u);
    // The loop ends at 1.5 s, so the fanfare follows it by 0.3 s.
    EXPECT_NEAR(fanfare[0].time - loop[0].time, 1.8, 2 * kFrame);
    EXPECT_EQ(game.state()["shine"], "506.00 718.00") << "the kitchen's cornice";
}

TEST(RoomPlay, RedecoratingAnItemCostsNothingAndLeavesTheProgress) {
    TempDir data;
    GameSession game(data.path(),
                     seeded({"TotalGameCoin=700", "LevelItemComplete1=5", "LevelItemApply1_2=1"}));
    game.enterRoom(1);
    // Item 2 is already complete with progress at 5, so the tap goes to the item itself and not to
    // an offered marker.
    game.tap(positionOf(game.state()["item2"]));
    game.wait(1.0);  // the panel is in at 0.7 s; room 1 takes a pick once its guard is free
    ASSERT_EQ(game.state()["panel_open"], "1");
    pick(game, 3);
    game.wait(0.5);
    done(game);
    auto s = game.state();
    EXPECT_EQ(s["coins"], "700");
    // Progress stays at 5, so item 6 is still the one on offer after Done.
    EXPECT_EQ(s["next_item"], "6");
    EXPECT_EQ(fieldsOf(s["thumb6"])[3], "1.00");
    auto stored = game.store();
    EXPECT_EQ(stored["LevelItemApply1_2"], "3");
    EXPECT_EQ(stored["LevelItemComplete1"], "5");
    EXPECT_EQ(stored["TotalGameCoin"], "700");
}

TEST(RoomPlay, FinishingRoomThreeUnlocksRoomFourAndBringsInNext) {
    TempDir data;
    GameSession game(data.path(),
                     seeded({"OpenLevelNo=3", "TotalGameCoin=1000", "LevelItemComplete3=9"}, true));
    game.enterRoom(3);
    buy(game, 10);
    pick(game, 1);
    game.wait(0.3);
    // Read before Done is tapped, so the 1.2 s until the next room opens is measured from the tap.
    const double tapped = game.now();
    done(game);
    game.wait(1.5);  // Next waits 1 s, then slides in for 0.5 s
    const auto opened = linesStarting(game.lines(), "log", "Open Level No 4");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0].time - tapped, 1.2, 2 * kFrame);
    EXPECT_EQ(game.store()["OpenLevelNo"], "4");
    EXPECT_EQ(logged(game, "Item_Open_Level[which_level]=10"), 1) << "room 3's own log line";
    EXPECT_FALSE(linesStarting(game.lines(), "sound", "play HO_Full_Screen.mp3").empty());
    EXPECT_EQ(game.state()["next_btn"], "989.00 725.00");
}

TEST(RoomPlay, FinishingTheStudyRoomOnlyCelebrates) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=600", "LevelItemComplete5=9"}));
    game.enterRoom(5);
    buy(game, 10);
    pick(game, 2);
    game.wait(0.3);
    done(game);
    // With the 1.5 s inside done this makes 3.5 s, longer than room 3 is given above, so an unlock
    // or a Next button would have shown by now.
    game.wait(2.0);
    EXPECT_EQ(logged(game, "Open Level No"), 0);
    EXPECT_EQ(game.store()["OpenLevelNo"], "5");
    // The height of 1300 is far above the 768 of the frame: Next has not come in, whereas in other
    // rooms it rests at 725.
    EXPECT_EQ(game.state()["next_btn"], "989.00 1300.00");
    EXPECT_EQ(game.store()["LevelItemComplete5"], "10");
}

// What differs from room to room, beyond its data.
TEST(RoomPlay, EachRoomKeepsItsSpecialCases) {
    for (int room = 1; room <= 5; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        TempDir data;
        GameSession game(data.path(), seeded({"TotalGameCoin=0"}));
        game.enterRoom(room);
        // Room 2 alone does not write this line on entry.
        EXPECT_EQ(logged(game, "Thumb_Counter_No 1"), room == 2 ? 0 : 1);
        auto s = game.state();
        EXPECT_EQ(s["coin_board"], room == 4 ? "770.00 734.40" : "465.00 734.40");
        if (room == 2) {
            EXPECT_EQ(positionOf(s["thumb1"]), "690.00 680.00");
        }
        game.tap(positionOf(s["thumb1"]));  // too few coins
        game.wait(0.5);
        EXPECT_EQ(game.state()["popup_open"], "1");
        // The comparison is grouped before the ?:, so rooms 1 and 3 expect one line and the others
        // none. The pop-up itself opens in all five.
        EXPECT_EQ(logged(game, "No Coin"), room == 1 || room == 3 ? 1 : 0);
    }
}

TEST(RoomPlay, TheKitchensFirstMarkerStandsApartOnlyOnAFirstVisit) {
    TempDir data;
    // One completed item makes this a later visit, so marker 1 stands at its ordinary place and
    // not at the (690, 680) of a first visit.
    GameSession game(data.path(), seeded({"TotalGameCoin=0", "LevelItemComplete2=1"}));
    game.enterRoom(2);
    EXPECT_EQ(positionOf(game.state()["thumb2"]), "515.61 434.40");
    EXPECT_EQ(positionOf(game.state()["thumb1"]), "512.00 712.08");
}

TEST(RoomPlay, TheLivingRoomIgnoresASecondPickWithinASecond) {
    // Room 2 has no such guard and serves as the comparison: the same inputs have to end on
    // another variant there.
    for (int room : {1, 2}) {
        SCOPED_TRACE("room " + std::to_string(room));
        TempDir data;
        GameSession game(data.path(), seeded({"TotalGameCoin=500"}));
        game.enterRoom(room);
        buy(game, 1);
        // Together with the 1.5 s in buy this makes 2.1 s, just past the guard's 2.0 s, so the
        // first pick is accepted in room 1 too.
        game.wait(0.6);  // the purchase keeps the guard busy for 2.0 s
        pick(game, 1);
        game.wait(0.5);
        pick(game, 2);
        game.wait(0.2);
        // The second pick comes 0.5 s after the first. Room 1 drops it and keeps variant 1, while
        // room 2 saves variant 2.
        EXPECT_EQ(game.store()[key("LevelItemApply", room, 1)], room == 1 ? "1" : "2");
    }
}

TEST(RoomPlay, TheStudyRoomsWallLightsShineTwice) {
    TempDir data;
    // Eight complete items put item 9, the wall lights, on offer.
    GameSession game(data.path(), seeded({"TotalGameCoin=700", "LevelItemComplete5=8"}));
    game.enterRoom(5);
    buy(game, 9);
    pick(game, 1);
    game.wait(2.0);
    auto s = game.state();
    EXPECT_EQ(s["shine"], "155.00 549.00");
    EXPECT_EQ(s["shine2"], "877.00 549.00");
}

// --- faults mended ---------------------------------------------------------------------

TEST(RoomFaults, DoneWithoutAPickShowsAndSavesVariantOne) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=400", "LevelItemComplete1=2"}));
    game.enterRoom(1);
    buy(game, 3);
    done(game);
    // Item 3 has no default look, so Done has to fill in a variant: the entry goes from "0 0" on a
    // first visit to "1 1".
    EXPECT_EQ(game.state()["item3"], "501.00 87.00 1 1");
    EXPECT_EQ(game.store()["LevelItemApply1_3"], "1");
    // An item with a default look keeps it instead.
    TempDir other;
    GameSession kitchen(other.path(), seeded({"TotalGameCoin=500"}));
    kitchen.enterRoom(2);
    buy(kitchen, 1);
    done(kitchen);
    // Holds whether the key is absent or has another value; what matters is that variant 1 was not
    // forced on the item.
    EXPECT_NE(kitchen.store()["LevelItemApply2_1"], "1");
    EXPECT_EQ(fieldsOf(kitchen.state()["item1"])[3], "1");
}

TEST(RoomFaults, LeavingAPaidItemBeforeDoneCompletesItInsteadOfChargingAgain) {
    TempDir data;
    GameSession game(data.path(), seeded({"TotalGameCoin=500"}));
    game.enterRoom(1);
    // The item takes all 500 coins, and the room is then left through Yes without Done.
    buy(game, 1);
    game.tap(game.state()["level_btn"]);
    game.wait(0.5);
    game.tap(game.state()["exit_yes"]);
    game.wait(0.1);
    EXPECT_EQ(game.state()["screen"], "level_screen");
    EXPECT_EQ(fieldsOf(game.state()["room1"]).size(), 3u);
    auto stored = game.store();
    EXPECT_EQ(stored["LevelItemComplete1"], "1");
    EXPECT_EQ(stored["TotalGameCoin"], "0");
    // The room select ignores taps for its first 1.5 s, so the return to the room has to wait.
    game.wait(2.0);
    game.tap(positionOf(game.state()["room1"]));
    game.wait(2.6);
    auto s = game.state();
    EXPECT_EQ(s["next_item"], "2") << "item 1 is not offered again";
    EXPECT_EQ(fieldsOf(s["thumb1"])[2], "10");
}

// The next room opens 1.2 s after the tenth Done; a player who left in between
// used to find it locked until the game was started again.
TEST(RoomFaults, LeavingRightAfterTheTenthDoneStillOpensTheNextRoom) {
    TempDir data;
    GameSession game(data.path(), seeded({"OpenLevelNo=3", "TotalGameCoin=1000", "LevelItemComplete3=9"}));
    game.enterRoom(3);
    buy(game, 10);
    pick(game, 1);
    game.wait(0.3);
    // Tapped directly because done would wait 1.5 s, past the 1.2 s at which the next room opens
    // by itself.
    game.tap(game.state()["done_btn"]);
    game.run("key back\nwait 0.2");
    game.tap(game.state()["exit_yes"]);
    game.wait(0.1);
    EXPECT_EQ(game.state()["screen"], "level_screen");
    EXPECT_EQ(game.store()["OpenLevelNo"], "4");
    EXPECT_EQ(fieldsOf(game.state()["room4"])[2], "0") << "room 4 shows unlocked";
}

TEST(RoomFaults, DamagedStoredProgressReadsAsNothingWithAWarning) {
    TempDir data;
    GameSession game(data.path(),
                     seeded({"TotalGameCoin=100", "LevelItemComplete1=-3", "LevelItemApply1_4=7"}));
    game.enterRoom(1);
    auto s = game.state();
    EXPECT_EQ(s["next_item"], "1");
    EXPECT_EQ(s["item4"], "404.00 202.00 0 0");
    // Counts the warnings that contain `k` anywhere. The checks ask for at least one because a
    // value may be read, and warned about, more than once.
    const auto warns = [&](const std::string& k) {
        int n = 0;
        for (const auto& l : game.lines())
            if (l.kind == "warn" && l.text.find(k) != std::string::npos) ++n;
        return n;
    };
    EXPECT_GE(warns("LevelItemComplete1=-3"), 1);
    EXPECT_GE(warns("LevelItemApply1_4=7"), 1);
    EXPECT_EQ(warns("missing asset"), 0);
    EXPECT_EQ(game.store()["LevelItemComplete1"], "-3") << "the store keeps its value";
}

namespace {

// In a finished room with every item shown: item 4 redecorated, a variant
// picked, and 0.1 s into its reveal the room is left by `leave`. Returns the
// stops of the reveal's loop, and when the room select or the loading screen
// took over.
struct LeftDuringAReveal {
    std::vector<OutputLine> loopStops;
    double nextSceneAt = -1;
};

LeftDuringAReveal leaveDuringAReveal(int room, const std::function<void(GameSession&)>& leave) {
    // Every item starts with variant 1, so picking variant 2 is a real change and sets off a
    // reveal.
    std::vector<std::string> keys = {key("LevelItemComplete", room) + "=10"};
    for (int i = 1; i <= 10; ++i) keys.push_back(key("LevelItemApply", room, i) + "=1");
    TempDir data;
    GameSession game(data.path(), seeded(keys, true));
    game.enterRoom(room);
    game.tap(positionOf(game.state()["item4"]));
    // The panel is in at 0.7 s, and room 1 takes a pick only when its guard is free.
    game.wait(1.0);
    pick(game, 2);
    game.wait(0.1);
    leave(game);
    // Long enough for the 1.5 s reveal to have run out, so a second stop of the loop would be
    // caught as well.
    game.wait(3.0);
    LeftDuringAReveal result;
    const auto loop = linesStarting(game.lines(), "sound", "play Vel_Particle.mp3");
    // Without exactly one loop there is nothing to measure. The result keeps nextSceneAt at -1,
    // and the callers' ASSERT_GT fails.
    if (loop.size() != 1) return result;
    result.loopStops = linesStarting(game.lines(), "sound", "stop " + fieldsOf(loop[0].text)[2]);
    for (const char* scene : {"Loading_AD", "level_screen"})
        for (const auto& shown : linesStarting(game.lines(), "scene", scene))
            if (shown.time > loop[0].time) result.nextSceneAt = shown.time;
    return result;
}

}  // namespace

// The reveal's loop used to sound on through the loading screen and into the
// next room: the room went before the end of the reveal, the one step that stops it.
TEST(RoomFaults, LeavingByNextDuringARevealStopsItsLoopWhenTheRoomGoes) {
    // Room 5 is left out because finishing it brings in no Next button.
    for (int room = 1; room <= 4; ++room) {
        const LeftDuringAReveal left =
            leaveDuringAReveal(room, [](GameSession& game) { game.tap(game.state()["next_btn"]); });
        ASSERT_GT(left.nextSceneAt, 0) << "room " << room;
        ASSERT_EQ(left.loopStops.size(), 1u) << "room " << room;
        // The room runs on through its 0.5 s fade out, then goes.
        EXPECT_NEAR(left.loopStops[0].time - left.nextSceneAt, 0.5, 2 * kFrame) << "room " << room;
    }
}

// Yes is tapped about 0.1 + 0.5 = 0.6 s into the reveal, well before the 1.5 s at which the loop
// would stop by itself.
TEST(RoomFaults, LeavingByLevelDuringARevealStopsItsLoopOnce) {
    const LeftDuringAReveal left = leaveDuringAReveal(2, [](GameSession& game) {
        game.tap(game.state()["level_btn"]);
        game.wait(0.5);
        game.tap(game.state()["exit_yes"]);
    });
    ASSERT_GT(left.nextSceneAt, 0);
    ASSERT_EQ(left.loopStops.size(), 1u) << "Yes stops every effect; the room going adds no second stop";
    // There is no fade on this way out, so the stop and the new scene fall within two frames of
    // each other.
    EXPECT_NEAR(left.loopStops[0].time, left.nextSceneAt, 2 * kFrame);
}
