#include "mouse_finger.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// An engine in the start-up window's frame (1024 × 768, design the same) with
// one layer that writes every touch it gets as "<phase> x y" (design frame).
class MouseFingers : public ::testing::Test {
protected:
    MouseFingers() {
        engine_.setFrameSize({1024, 768});
        engine_.setDesignResolutionExactFit({1024, 768});
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Layer> layer = Layer::create();
        scene->addChild(layer);
        RefPtr<TouchListener> listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch* t) {
            write("began", t);
            return true;
        };
        listener->onTouchMoved = [this](Touch* t) { write("moved", t); };
        listener->onTouchEnded = [this](Touch* t) { write("ended", t); };
        listener->onTouchCancelled = [this](Touch*) { log_ << "cancelled;"; };
        engine_.getEventDispatcher().addListenerWithSceneGraphPriority(listener, layer.get());
        engine_.runWithScene(scene);
        engine_.step(kFrameStep);
    }

    /// Delivers what the finger queued and returns what the layer got since the last call.
    std::string deliver() {
        engine_.step(kFrameStep);
        return std::exchange(log_, {}).str();
    }

    void write(const char* phase, Touch* t) {
        log_ << phase << " " << t->getLocation().x << " " << t->getLocation().y << ";";
    }

    Engine engine_;
    MouseFinger finger_{engine_};
    std::ostringstream log_;
};

// 1600 × 768: bars 288 pixels wide at the left and right.
const FrameFit kWide({1600, 768}, {1024, 768});

TEST_F(MouseFingers, APressOnABarTouchesNothingForTheWholePress) {
    finger_.press(kWide, {100, 384});
    finger_.move(kWide, {800, 384});  // into the picture
    finger_.release(kWide, {800, 384});
    EXPECT_EQ(deliver(), "");
    EXPECT_FALSE(finger_.isDown());

    finger_.press(kWide, {800, 384});  // the next press, in the picture, counts
    finger_.release(kWide, {800, 384});
    EXPECT_EQ(deliver(), "began 512 384;ended 512 384;");
}

TEST_F(MouseFingers, ADragOntoABarHoldsAtThePicturesEdge) {
    finger_.press(kWide, {300, 84});
    EXPECT_EQ(deliver(), "began 12 684;");
    finger_.move(kWide, {1500, 84});  // over the right bar
    EXPECT_EQ(deliver(), "moved 1024 684;");
    finger_.move(kWide, {1700, -40});  // beyond the window, as a captured drag reports it
    EXPECT_EQ(deliver(), "moved 1024 768;");
    finger_.release(kWide, {50, 900});  // let go over the left bar, below the window
    EXPECT_EQ(deliver(), "ended 0 0;");
}

TEST_F(MouseFingers, TheFitOfEachEventIsTheWindowAsItIsThen) {
    finger_.press(FrameFit({1024, 768}, {1024, 768}), {100, 384});  // the start-up window: no bars
    EXPECT_EQ(deliver(), "began 100 384;");
    const FrameFit tall({1024, 1000}, {1024, 768});  // resized mid-drag: bars above and below
    finger_.move(tall, {100, 500});
    finger_.release(tall, {100, 10});
    EXPECT_EQ(deliver(), "moved 100 384;ended 100 768;");
}

TEST_F(MouseFingers, OnlyAPressThatTouchedIsCancelled) {
    finger_.cancel();
    EXPECT_EQ(deliver(), "");
    finger_.press(kWide, {800, 384});
    finger_.press(kWide, {900, 384});  // pressed again while down: still one finger
    finger_.cancel();
    finger_.release(kWide, {800, 384});  // the release after the window came back
    EXPECT_EQ(deliver(), "began 512 384;cancelled;");
    EXPECT_FALSE(finger_.isDown());
}

}  // namespace
}  // namespace engine
