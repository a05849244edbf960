/*
 * Checks how many fixed-length frames are due at a given moment. The clock readings are passed in
 * as numbers, so no test waits for real time; reset() sets the starting point and each
 * takeDueFrames() call uses up what it returns.
 */
#include "frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FramePacer, RunsOneFramePerIntervalOfRealTime) {
    FramePacer pacer(kStep);
    pacer.reset(10.0);
    EXPECT_EQ(pacer.takeDueFrames(10.0), 1);  // the first frame at once
    EXPECT_EQ(pacer.takeDueFrames(10.0 + kStep * 0.5), 0);
    EXPECT_NEAR(pacer.secondsUntilNextFrame(10.0 + kStep * 0.5), kStep * 0.5, 1e-9);
    EXPECT_EQ(pacer.takeDueFrames(10.0 + kStep * 1.01), 1);
    // Frames fall due at 0, 1, 2 and 3 intervals. Two were already taken, which leaves two at
    // 3.01.
    EXPECT_EQ(pacer.takeDueFrames(10.0 + kStep * 3.01), 2);  // a late loop catches up
    EXPECT_EQ(pacer.takeDueFrames(10.0 + kStep * 3.5), 0);
}

TEST(FramePacer, DropsABacklogBeyondTheCatchUpLimit) {
    FramePacer pacer(kStep, 4);
    pacer.reset(0.0);
    EXPECT_EQ(pacer.takeDueFrames(0.0), 1);
    // About 120 intervals have passed, but four frames run and the rest are dropped. The schedule
    // restarts from 2.0, so the next frame is due one interval later.
    EXPECT_EQ(pacer.takeDueFrames(2.0), 4);  // a 2 s stall is not fast-forwarded
    EXPECT_EQ(pacer.takeDueFrames(2.0 + kStep * 0.5), 0);
    EXPECT_EQ(pacer.takeDueFrames(2.0 + kStep * 1.01), 1);
}

TEST(FramePacer, ResetForgetsTheTimeAway) {
    FramePacer pacer(kStep);
    pacer.reset(0.0);
    EXPECT_EQ(pacer.takeDueFrames(0.0), 1);
    // Without the reset, the 100 s away would count as a backlog and return more than one frame.
    pacer.reset(100.0);  // back from the background
    EXPECT_EQ(pacer.takeDueFrames(100.0), 1);
    EXPECT_EQ(pacer.takeDueFrames(100.0 + kStep * 0.9), 0);
}

}  // namespace
}  // namespace engine
