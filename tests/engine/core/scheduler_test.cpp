/*
 * Checks on which frame timers fire, stepping the engine by a fixed 1/60 s and comparing lists of
 * frame numbers. Call-backs append the fixture's `now` to a test's vector while firingsOver()
 * drives the frames, so a delay in seconds times 60 gives the expected number. Timers belong to a
 * node and a string key, or to no node at all, and the later tests cover replacing, stopping and
 * losing them while they run.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class Schedulers : public EngineTest {
protected:
    /// The steps (counted from now) at which a timer fired, over `total` steps.
    std::vector<int> firingsOver(int total, std::vector<int>& fired) {
        for (int n = 1; n <= total; ++n) {
            // Set before the step, since call-backs read it during the step. Counting restarts at
            // 1 in each call, while `fired` keeps its earlier entries until the test clears it.
            now = n;
            engine.step(testing::Frame);
        }
        return fired;
    }
    int now = 0;
};

TEST_F(Schedulers, OnceFiresOnTheFrameItsDelayIsReached) {
    // A delay that falls between frames waits for the next one: 0.26 s is 15.6 frames, so it fires
    // on 16. A delay of zero still waits for the first step.
    const std::vector<std::pair<float, int>> cases = {{0.0f, 1}, {0.26f, 16}, {0.5f, 30}, {1.5f, 90}};
    for (auto [delay, frame] : cases) {
        SCOPED_TRACE(delay);
        std::vector<int> fired;
        addNode()->scheduleOnce([&](float) { fired.push_back(now); }, delay, "once");
        EXPECT_EQ(firingsOver(120, fired), std::vector<int>{frame});
    }
}

// A quarter second is exactly 15 frames. Running to frame 180 would reveal a timer that lost a
// little time at each firing.
TEST_F(Schedulers, RepeatingTimersStayOnTheirGrid) {
    const struct {
        float interval;
        std::vector<int> frames;
    } cases[] = {{1.0f, {60, 120, 180}}, {0.25f, {15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        std::vector<int> fired;
        Node* node = addNode();
        node->schedule([&](float) { fired.push_back(now); }, c.interval, "tick");
        EXPECT_EQ(firingsOver(180, fired), c.frames);
        // The node stays in the scene, but the call-back refers to this iteration's `fired`. Left
        // scheduled, it would write to a destroyed vector during the next case.
        node->unschedule("tick");
    }
    std::vector<int> fired;
    std::vector<float> steps;
    addNode()->schedule([&](float dt) { fired.push_back(now), steps.push_back(dt); }, 0.0f, "every frame");
    EXPECT_EQ(firingsOver(3, fired), (std::vector<int>{1, 2, 3}));
    // An every-frame timer is handed the frame's own step, not the time since it began.
    for (float dt : steps) EXPECT_FLOAT_EQ(dt, testing::Frame);
}

TEST_F(Schedulers, RepeatCountDelayAndUnschedule) {
    std::vector<int> fired;
    Node* node = addNode();
    // The arguments after the node are interval, repeat count and delay. A repeat count of 2 means
    // three firings: at the 1 s delay (60), then every 30 frames (90 and 120), after which the
    // timer removes itself.
    engine.getScheduler().schedule([&](float) { fired.push_back(now); }, node, 0.5f, 2, 1.0f, "three");
    EXPECT_EQ(firingsOver(240, fired), (std::vector<int>{60, 90, 120}));
    EXPECT_FALSE(engine.getScheduler().isScheduled("three", node));

    fired.clear();
    node->schedule([&](float) { fired.push_back(now); }, 0.5f, "stopped");
    node->schedule([&](float) { fired.push_back(-now); }, 0.5f, "stopped");  // replaces the first
    node->scheduleOnce([&](float) { node->unschedule("stopped"); }, 1.2f, "stopper");
    // Negative numbers come from the replacement, so no positive ones may appear. The stopper
    // fires at frame 72, between the second firing at 60 and a third due at 90.
    EXPECT_EQ(firingsOver(240, fired), (std::vector<int>{-30, -60}));
}

// The outer timer fires at frame 15. The half second then counts from there, giving 45, and the
// zero delay fires on the next frame, 16, recorded as 1016.
TEST_F(Schedulers, ATimerScheduledInsideACallBackCountsFromTheNextFrame) {
    std::vector<int> fired;
    Node* node = addNode();
    node->scheduleOnce(
        [&](float) {
            fired.push_back(now);
            node->scheduleOnce([&](float) { fired.push_back(now); }, 0.5f, "second");
            // Rescheduling its own key from inside its call-back is safe.
            node->scheduleOnce([&](float) { fired.push_back(1000 + now); }, 0.0f, "first");
        },
        0.25f, "first");
    EXPECT_EQ(firingsOver(120, fired), (std::vector<int>{15, 1016, 45}));
}

TEST_F(Schedulers, TimersOfANodeOutsideTheRunningSceneHoldStill) {
    std::vector<int> fired;
    auto loose = Node::create();
    loose->scheduleOnce([&](float) { fired.push_back(now); }, 0.5f, "later");
    EXPECT_TRUE(firingsOver(60, fired).empty());
    scene->addChild(loose);
    // The 60 frames spent outside the scene do not count towards the delay, so the full 30 frames
    // are still needed after joining.
    EXPECT_EQ(firingsOver(60, fired), std::vector<int>{30});

    fired.clear();
    // A null target ties the timer to no node, so it runs without one in the scene; 0.1 s is six
    // frames, and a repeat count of 0 means one firing.
    engine.getScheduler().schedule([&](float) { fired.push_back(now); }, nullptr, 0.0f, 0, 0.1f,
                                   "engine-wide");
    EXPECT_EQ(firingsOver(10, fired), std::vector<int>{6});
}

TEST_F(Schedulers, ACallBackMayRemoveItsOwnNode) {
    auto owned = Node::create();
    Node* node = owned.get();
    scene->addChild(owned);
    owned = nullptr;
    int calls = 0;
    // The scene is the node's owner here, so removal destroys the node while its own call-back is
    // still running. The timer would otherwise fire on each of the three frames.
    node->schedule(
        [&, node](float) {
            ++calls;
            node->removeFromParent();
        },
        0.0f, "self");
    steps(3);
    EXPECT_EQ(calls, 1) << "the node's timers went with it";
}

}  // namespace
}  // namespace engine
