#include "mouse_finger.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "finger_pinch.h"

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
        listener->onTouchCancelled = [this](Touch* t) {
            log_ << "cancelled;";
            sources_.push_back(t->getSource());
        };
        engine_.getEventDispatcher().addListenerWithSceneGraphPriority(listener, layer.get());
        RefPtr<GestureListener> gestures = GestureListener::create();
        gestures->onPinch = [this](const PinchStep& s) {
            log_ << "pinch " << s.centre.x << " " << s.centre.y << " " << s.shift.x << " " << s.shift.y << " "
                 << s.scale << ";";
            return true;
        };
        gestures->onWheel = [this](const WheelStep& s) {
            log_ << "wheel " << s.location.x << " " << s.location.y << " " << s.steps << ";";
            return true;
        };
        engine_.getEventDispatcher().addListenerWithSceneGraphPriority(gestures, layer.get());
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
        sources_.push_back(t->getSource());
    }

    Engine engine_;
    MouseFinger finger_{engine_};
    FingerPinch pinch_{engine_};
    std::ostringstream log_;
    std::vector<TouchSource> sources_;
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

namespace engine {
namespace {

TEST_F(MouseFingers, ATouchKeepsTheSourceItWasPressedWith) {
    using S = TouchSource;
    finger_.press(kWide, {800, 384}, S::Finger);
    finger_.move(kWide, {810, 384});
    finger_.cancel();
    finger_.press(kWide, {800, 384});
    finger_.release(kWide, {800, 384});
    deliver();
    EXPECT_EQ(sources_, (std::vector<S>{S::Finger, S::Finger, S::Finger, S::Pointer, S::Pointer}));
}

// Through the wide window's fit: window x 388 and 588 are frame x 100 and 300.
TEST_F(MouseFingers, TwoFingersMakeAPinchStepAtEachMoveUntilItEnds) {
    pinch_.start(kWide, {388, 384}, {588, 384});
    EXPECT_EQ(deliver(), "") << "starting sends nothing";
    pinch_.move(kWide, 1, {688, 384});  // 200 apart, now 300: the midpoint 200 → 250
    EXPECT_EQ(deliver(), "pinch 250 384 50 0 1.5;");
    pinch_.move(kWide, 0, {100, 484});  // onto the bar: held at the frame's edge, 100 lower
    EXPECT_EQ(deliver(), "pinch 200 334 -50 -50 1.37437;");
    pinch_.move(kWide, 0, {688, 384});  // onto the other finger: no distance, no zoom
    EXPECT_EQ(deliver(), "pinch 400 384 200 50 1;");
    pinch_.end();
    pinch_.move(kWide, 1, {388, 384});
    EXPECT_EQ(deliver(), "");
    EXPECT_FALSE(pinch_.isActive());
}

TEST_F(MouseFingers, TheWheelTurnsWhereThePointerIsInThePicture) {
    finger_.turnWheel(kWide, {100, 384}, 2);  // over a bar
    finger_.turnWheel(kWide, {800, 384}, 0);
    EXPECT_EQ(deliver(), "");
    finger_.turnWheel(kWide, {800, 284}, -1.5f);
    EXPECT_EQ(deliver(), "wheel 512 484 -1.5;");
}

}  // namespace
}  // namespace engine
