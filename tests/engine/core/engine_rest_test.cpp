// A frame is at rest when only idle animations moved in it: what a window
// uses to show fewer frames of a screen that waits for the player.
#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Frame;

RefPtr<RepeatForever> idleLoop() {
    RefPtr<RepeatForever> loop =
        RepeatForever::create(seq({MoveBy::create(0.5f, {0, 5}), MoveBy::create(0.5f, {0, -5})}));
    loop->setIdle(true);
    return loop;
}

class EngineAtRest : public EngineTest {};

TEST_F(EngineAtRest, WithOnlyIdleAnimationsRunningAndNotWithAnyOtherAction) {
    steps(1);
    EXPECT_TRUE(engine.isAtRest()) << "nothing runs";
    Node* jumper = addNode();
    jumper->runAction(idleLoop());
    steps(3);
    EXPECT_TRUE(engine.isAtRest());
    EXPECT_NE(jumper->getPosition().y, 0.0f) << "the idle loop runs all the same";

    Node* mover = addNode();
    mover->runAction(MoveBy::create(0.1f, {10, 0}));
    engine.step(Frame);
    EXPECT_FALSE(engine.isAtRest()) << "the frame that starts it counts";
    const int moving = stepsUntil([&] { return engine.isAtRest(); });
    EXPECT_EQ(moving, 6) << "at rest from the frame after the move ended";
    EXPECT_FLOAT_EQ(mover->getPosition().x, 10.0f);
}

// The title's entrance is one sequence with the idle jump at its end: the
// sequence is idle only once it has reached that part.
TEST_F(EngineAtRest, ASequenceIsIdleFromTheIdlePartOn) {
    Node* title = addNode();
    title->runAction(seq({MoveTo::create(0.5f, {0, 100}), DelayTime::create(0.25f), idleLoop()}));
    int busy = 0;
    for (int i = 0; i < 120; ++i) {
        engine.step(Frame);
        if (!engine.isAtRest()) ++busy;
    }
    EXPECT_EQ(busy, 45) << "the 45 frames of the entrance";
    EXPECT_TRUE(engine.isAtRest());
}

TEST_F(EngineAtRest, NotWhileATouchIsHeldNorInAFrameThatGetsInput) {
    addNode()->runAction(idleLoop());
    steps(2);
    ASSERT_TRUE(engine.isAtRest());
    engine.queueTouch(TouchPhase::Began, {10, 10});
    steps(30);
    EXPECT_FALSE(engine.isAtRest()) << "held down";
    engine.queueTouch(TouchPhase::Ended, {10, 10});
    engine.step(Frame);
    EXPECT_FALSE(engine.isAtRest()) << "the frame of the release";
    engine.step(Frame);
    EXPECT_TRUE(engine.isAtRest());
    engine.queueKeyReleased(keys::Back);
    engine.step(Frame);
    EXPECT_FALSE(engine.isAtRest()) << "a key";
    engine.step(Frame);
    EXPECT_TRUE(engine.isAtRest());
}

TEST_F(EngineAtRest, NotInAFrameThatCallsATimerUnlessTheTimerIsIdle) {
    Node* node = addNode();
    node->scheduleOnce([](float) {}, 0.05f, "once");
    const int waited = stepsUntil([&] { return !engine.isAtRest(); });
    EXPECT_EQ(waited, 3) << "only the frame that calls it";
    engine.step(Frame);
    EXPECT_TRUE(engine.isAtRest());

    // An idle timer (a particle system's update) says itself when it moves.
    bool moves = false;
    engine.getScheduler().schedule(
        [&](float) {
            if (moves) engine.noteActivity();
        },
        node, 0.0f, Scheduler::RepeatForever, 0.0f, "update", true);
    steps(2);
    EXPECT_TRUE(engine.isAtRest());
    moves = true;
    engine.step(Frame);
    EXPECT_FALSE(engine.isAtRest());
}

TEST_F(EngineAtRest, NotWhileTheSceneChangesOrFades) {
    steps(1);
    ASSERT_TRUE(engine.isAtRest());
    engine.replaceScene(Scene::create(), 0.1f);
    const int busy = stepsUntil([&] { return engine.isAtRest(); });
    EXPECT_EQ(busy, 7) << "the change, the six frames of the fade, then at rest";
}

}  // namespace
}  // namespace engine
