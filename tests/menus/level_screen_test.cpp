// The room-select screen through the headless game. Each script first goes
// there from the title (play at 1.2 s); `sync` lines mark when each input is
// sent, so the times below are the screen's own age.
#include <gtest/gtest.h>

#include "menu_script.h"

using namespace menus_test;
using testing_support::runHarness;
using testing_support::TempDir;

namespace {

// Play takes 0.4 s to press, so the 0.45 s wait ends about 0.05 s into the room-select screen. A
// script that then waits 0.95 s acts at an age of about 1.0 s.
const std::string kToRoomSelect = "wait 1.2\ntap 512 232\nwait 0.45\n";

// When the room-select screen appeared.
double shownAt(const HarnessResult& run) {
    const auto scenes = linesStarting(run, "scene", "level_screen");
    // A run that never got there gives -1, which the callers' ASSERT_GT or NEAR checks turn into a
    // failure.
    return scenes.empty() ? -1.0 : scenes.front().time;
}

// Keeps the lines from `t` on, `t` included. The title plays sounds and logs its own scene before
// the room select exists, so counts have to start at a time taken from the run.
std::vector<OutputLine> after(const std::vector<OutputLine>& lines, double t) {
    std::vector<OutputLine> out;
    for (const auto& l : lines)
        if (l.time >= t) out.push_back(l);
    return out;
}

}  // namespace

TEST(RoomSelect, ShowsTheRoomsWhereTheLayoutPutsThemWithRoomOneOpenOnAFirstRun) {
    TempDir data;
    const auto run = runHarness(data.path(), kToRoomSelect + "wait 2.6\nstate\n");
    EXPECT_EQ(run.stateField("screen"), "level_screen");
    EXPECT_EQ(run.stateField("room1"), "179.38 518.40 0");
    EXPECT_EQ(run.stateField("room2"), "180.28 134.40 1");
    EXPECT_EQ(run.stateField("room3"), "520.11 321.60 1");
    EXPECT_EQ(run.stateField("room4"), "856.34 520.80 1");
    EXPECT_EQ(run.stateField("room5"), "855.44 134.40 1");
    EXPECT_EQ(run.stateField("home_btn"), "51.00 710.00");
}

// The tap and the first back key go out at an age of 0.05 + 0.95 = 1.0 s, inside the guard. The
// second back key follows 0.1 + 0.9 s later, at 2.0 s, when the guard has ended.
TEST(RoomSelect, NoTapAndNoBackKeyCountDuringTheFirstOneAndAHalfSeconds) {
    TempDir data;
    const auto run = runHarness(data.path(),
                                kToRoomSelect +
                                    "wait 0.95\nsync\ntap 179.38 518.4\nkey back\nwait 0.1\n"
                                    "wait 0.9\nsync\nkey back\nwait 1\nstate\n",
                                {"--trace"});
    const double shown = shownAt(run);
    const auto inputs = syncTimes(run);
    // The ages below mean nothing without a real start time, so a missing screen ends the test
    // here.
    ASSERT_GT(shown, 0);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_NEAR(inputs[0] - shown, 1.0, 0.1);
    EXPECT_NEAR(inputs[1] - shown, 2.0, 0.1);

    EXPECT_TRUE(after(plays(run, "tapbutton.mp3"), shown).empty()) << "the room tap at 1.0 s counted";
    EXPECT_TRUE(linesStarting(run, "scene", "Vel_Living_Room").empty());
    // Main_Screen is also the scene the run starts in, so only its showings after the room select
    // count as a return.
    const auto backToTitle = after(linesStarting(run, "scene", "Main_Screen"), shown);
    ASSERT_EQ(backToTitle.size(), 1u) << "only the back key at 2.0 s counts";
    EXPECT_NEAR(backToTitle[0].time - inputs[1], kFrame, 2 * kFrame);
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
}

TEST(RoomSelect, ALockedRoomAnswersWithTheLockMessageAndStays) {
    TempDir data;
    const auto run = runHarness(
        data.path(), kToRoomSelect + "wait 2\nsync\ntap 520.11 321.6\nwait 1.2\nstate\n", {"--trace"});
    const auto inputs = syncTimes(run);
    ASSERT_EQ(inputs.size(), 1u);
    const auto boxes = run.ofKind("box");
    ASSERT_EQ(boxes.size(), 1u);
    // The box line carries its two texts joined by a tab.
    EXPECT_EQ(boxes[0].text, "Lock\tLevel is Lock");
    EXPECT_NEAR(boxes[0].time - inputs[0], kFrame, 2 * kFrame);
    EXPECT_EQ(after(plays(run, "tapbutton.mp3"), inputs[0]).size(), 1u);
    EXPECT_TRUE(linesStarting(run, "scene", "Vel_Living_Room").empty());
    EXPECT_EQ(run.stateField("screen"), "level_screen");
    EXPECT_EQ(run.stateField("room3"), "520.11 321.60 1");
}

TEST(RoomSelect, AnOpeningAboveFiveOpensEveryRoomAndTheStoreKeepsIt) {
    TempDir data;
    const auto run =
        runHarness(data.path(), kToRoomSelect + "wait 2\nstate\nstore\n",
                   {"--store", "isFirst=1", "--store", "OpenLevelNo=6", "--store", "LevelItemComplete2=12"});
    for (int k = 1; k <= 5; ++k) {
        const auto room = run.stateField("room" + std::to_string(k));
        ASSERT_TRUE(room);
        // A room's field is its place and then its lock flag, as in "179.38 518.40 0". Comparing
        // only the last two characters leaves the place out, and the space makes sure the flag is
        // a lone 0.
        EXPECT_EQ(room->substr(room->size() - 2), " 0") << "room " << k;
    }
    for (const auto& [key, value] : run.storeEntries()) {
        if (key == "OpenLevelNo") {
            EXPECT_EQ(value, "6");
        } else if (key == "LevelItemComplete2") {
            EXPECT_EQ(value, "12");
        }
    }
}

TEST(RoomSelect, TwoRoomTapsWithinOneSecondOpenOnlyTheFirstRoom) {
    TempDir data;
    // One sync stands before both taps, so all times run from the first. OpenLevelNo=5 leaves room
    // 2 unlocked, which means that only the one-second guard can refuse the second tap, sent 0.2 s
    // later while the first is still being pressed.
    const auto run = runHarness(
        data.path(),
        kToRoomSelect + "wait 2\nsync\ntap 179.38 518.4\nwait 0.2\ntap 180.28 134.4\nwait 1.2\nstate\n",
        {"--trace", "--store", "isFirst=1", "--store", "OpenLevelNo=5"});
    const auto inputs = syncTimes(run);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(after(plays(run, "tapbutton.mp3"), inputs[0]).size(), 1u);
    const auto rooms = linesStarting(run, "scene", "Vel_Living_Room");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NEAR(rooms[0].time - inputs[0], 0.4, 3 * kFrame);
    EXPECT_EQ(run.stateField("screen"), "Vel_Living_Room");
    EXPECT_EQ(run.stateField("room"), "1");
}

TEST(RoomSelect, TheHomeButtonIgnoresTapsWhileItSlidesIn) {
    TempDir data;
    // The ages add up to 0.05 + 2.15 = 2.2 s for the first tap and 0.8 s more, 3.0 s, for the
    // second. The state dump just before the first tap records where the button is at that moment.
    const auto run = runHarness(
        data.path(),
        kToRoomSelect + "wait 2.15\nstate\nsync\ntap 51 710\nwait 0.8\nsync\ntap 51 710\nwait 1.2\nstate\n",
        {"--trace"});
    const double shown = shownAt(run);
    const auto inputs = syncTimes(run);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_NEAR(inputs[0] - shown, 2.2, 0.1);
    EXPECT_NEAR(inputs[1] - shown, 3.0, 0.1);
    // The first tap lands on the moving button (it is 90 wide).
    const auto slidingAt = linesStarting(run, "state", "home_btn");
    ASSERT_FALSE(slidingAt.empty());
    // "home_btn" and its separator take 9 characters, so the text from there begins with x, and
    // stod stops at the blank after it.
    const double slidingX = std::stod(slidingAt.front().text.substr(9));
    // 40 is less than the button's half width of 45, so a tap at x = 51 does hit it.
    EXPECT_NEAR(slidingX, 51.0, 40.0);
    EXPECT_NE(slidingX, 51.0) << "it should still be moving";
    // One sound for two taps: the first was refused although it was on the button.
    EXPECT_EQ(after(plays(run, "tapbutton.mp3"), shown).size(), 1u);
    const auto title = after(linesStarting(run, "scene", "Main_Screen"), shown);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].time - inputs[1], 0.4, 3 * kFrame);
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
}
