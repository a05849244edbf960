// The hidden-object progression as a rule: every entry, the wrap and the
// places a damaged store can hold.
#include "progress/level_progression.h"

#include <gtest/gtest.h>

TEST(HiddenLevelProgression, ACycleIsEightyEightSubLevelsAndLevelThirtyHasOnlyItsFirst) {
    HiddenLevel saved{};
    int restarts = 0;
    for (int entry = 1; entry <= 88; ++entry) {
        const HiddenLevelStep step = nextHiddenLevel(saved);
        restarts += step.cycleRestarted;
        const int level = entry <= 87 ? (entry - 1) / 3 + 1 : 30;
        const int sub = entry <= 87 ? (entry - 1) % 3 + 1 : 1;
        EXPECT_EQ(step.entry.level, level) << "entry " << entry;
        EXPECT_EQ(step.entry.subLevel, sub) << "entry " << entry;
        saved = step.entry;
    }
    EXPECT_EQ(restarts, 0);
    const HiddenLevelStep wrap = nextHiddenLevel(saved);
    EXPECT_TRUE(wrap.cycleRestarted);
    EXPECT_EQ(wrap.entry.level, 1);
    EXPECT_EQ(wrap.entry.subLevel, 1);
}

TEST(HiddenLevelProgression, APlaceThatNamesNoLevelStartsTheCycleAgain) {
    const HiddenLevel damaged[] = {{31, 1}, {-1, 0}, {4, 4}, {4, -1}, {0, 1}, {0, 2}, {2147483647, 3}};
    for (const HiddenLevel& saved : damaged) {
        const HiddenLevelStep step = nextHiddenLevel(saved);
        EXPECT_TRUE(step.cycleRestarted) << saved.level << ", " << saved.subLevel;
        EXPECT_EQ(step.entry.level, 1) << saved.level << ", " << saved.subLevel;
        EXPECT_EQ(step.entry.subLevel, 1) << saved.level << ", " << saved.subLevel;
    }
    const HiddenLevelStep fromZeroThree = nextHiddenLevel({0, 3});
    EXPECT_FALSE(fromZeroThree.cycleRestarted) << "(0, 3) goes on to level 1 by the ordinary rule";
    EXPECT_EQ(fromZeroThree.entry.level, 1);
    EXPECT_EQ(fromZeroThree.entry.subLevel, 1);
}
