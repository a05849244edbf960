// The title screen through the headless game (--trace shows sounds, scenes
// and the bridge's calls). Play sits at (512, 232), more-games at (95.55, 668.4).
#include <gtest/gtest.h>

#include "menu_script.h"

using namespace menus_test;
using testing_support::runHarness;
using testing_support::TempDir;

// The tap goes out at 0.3 s, before the button grows in at 0.5 s. The 2 s that follow would be
// ample for a press of 0.4 s and the scene change to show if the tap had counted.
TEST(MainScreen, ATapWhereThePlayButtonWillAppearDuringTheFirstHalfSecondDoesNothing) {
    TempDir data;
    const auto run = runHarness(data.path(), "wait 0.3\ntap 512 232\nwait 2\nstate\n", {"--trace"});
    EXPECT_TRUE(plays(run, "HO_Tool_Complete.mp3").empty());
    EXPECT_TRUE(linesStarting(run, "scene", "level_screen").empty());
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
}

TEST(MainScreen, PlayButtonAndMoreButtonGrowInAtTheirTimes) {
    TempDir data;
    // At 2.8 s both buttons rest between jumps.
    const auto run = runHarness(data.path(), "wait 2.8\nstate\n", {"--trace"});
    // Each button plays this sound once as it grows in, play first and more-games half a second
    // later.
    const auto entries = plays(run, "Entry_SFX.mp3");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NEAR(entries[0].time, 0.5, 2 * kFrame);
    EXPECT_NEAR(entries[1].time, 1.0, 2 * kFrame);
    EXPECT_EQ(run.stateField("play_btn"), "512.00 232.00");
    EXPECT_EQ(run.stateField("more_btn"), "95.55 668.40");
}

TEST(MainScreen, TwoTapsOnPlayWithinOneSecondAreHandledOnce) {
    TempDir data;
    // The second tap comes 0.3 s after the first, during the press animation.
    const auto run = runHarness(
        data.path(), "wait 1.2\nsync\ntap 512 232\nwait 0.3\ntap 512 232\nwait 1.5\nstate\n", {"--trace"});
    // Only the first tap has a sync line, so the 0.4 s below is measured from that tap.
    const auto taps = syncTimes(run);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(plays(run, "HO_Tool_Complete.mp3").size(), 1u);
    const auto scenes = linesStarting(run, "scene", "level_screen");
    ASSERT_EQ(scenes.size(), 1u);
    // The press takes 0.4 s; the change shows from the next frame.
    EXPECT_NEAR(scenes[0].time - taps[0], 0.4, 3 * kFrame);
    EXPECT_EQ(run.stateField("screen"), "level_screen");
}

TEST(MainScreen, PlayIsAcceptedWhileTheTitleIsStillJumping) {
    TempDir data;
    const auto run = runHarness(data.path(), "wait 3.6\ntap 512 232\nwait 1\nstate\n", {"--trace"});
    EXPECT_EQ(plays(run, "HO_Tool_Complete.mp3").size(), 1u);
    EXPECT_EQ(run.stateField("screen"), "level_screen");
}

// More-games has no one-second guard, unlike play. The second tap comes 0.1 s after the first,
// within its 0.4 s press, and still gives a second sound and a second page.
TEST(MainScreen, EveryTapOnMoreGamesPressesAndOpensThePage) {
    TempDir data;
    const auto run = runHarness(
        data.path(), "wait 1.8\nsync\ntap 95.55 668.4\nwait 0.1\ntap 95.55 668.4\nwait 1\n", {"--trace"});
    const auto taps = syncTimes(run);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(plays(run, "tapbutton.mp3").size(), 2u);
    const auto pages = linesStarting(run, "ad", "moreApps");
    ASSERT_EQ(pages.size(), 2u);
    // The page opens at the end of the press, not at the touch.
    EXPECT_NEAR(pages[0].time - taps[0], 0.4, 3 * kFrame);
    EXPECT_TRUE(linesStarting(run, "scene", "level_screen").empty());
}

TEST(MainScreen, TheBackKeyIsIgnoredAtOneSecondAndQuitsAtTwo) {
    TempDir data;
    const auto run = runHarness(
        data.path(), "wait 1.0\nkey back\nwait 0.1\nsync\nwait 0.9\nkey back\nwait 0.5\nsync\nstate\n");
    // The script holds two sync lines. The first comes after the back key at 1.0 s and proves that
    // the run went on; the second would follow the back key at 1.0 + 0.1 + 0.9 = 2.0 s and is not
    // reached.
    EXPECT_EQ(syncTimes(run).size(), 1u) << "the run ends at the second back key";
    // The state command is not reached either, so there is no field to read.
    EXPECT_FALSE(run.stateField("screen"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(MainScreen, AKeyOtherThanBackDoesNothing) {
    TempDir data;
    const auto run = runHarness(data.path(), "wait 2\nkey 5\nkey 27\nwait 0.5\nsync\nstate\n");
    // The sync line is there only if the run outlived both keys.
    EXPECT_EQ(syncTimes(run).size(), 1u);
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
}

TEST(MainScreen, ATouchOutsideEveryButtonIsIgnored) {
    TempDir data;
    // The point is far from both play at (512, 232) and more-games at (95.55, 668.4).
    const auto run = runHarness(data.path(), "wait 2\ntap 900 100\nwait 1\nstate\n", {"--trace"});
    EXPECT_TRUE(plays(run, "tapbutton.mp3").empty());
    EXPECT_TRUE(plays(run, "HO_Tool_Complete.mp3").empty());
    EXPECT_EQ(run.stateField("screen"), "Main_Screen");
}
