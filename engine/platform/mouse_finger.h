#pragma once
// The left mouse button as the player's one finger, seen through the frame's
// fit in the window: a press on a black bar touches nothing (not even later,
// when the pointer moves into the picture), and a drag that started in the
// picture holds at the picture's edge while the pointer is over a bar.

#include "engine/core/engine.h"
#include "engine/core/frame_fit.h"

namespace engine {

class MouseFinger {
public:
    explicit MouseFinger(Engine& engine) : engine_(engine) {}

    /// Points are window pixels (origin top left); `fit` is the window's fit
    /// at the moment of the event. `source` tells the game what presses, for
    /// the whole touch: the mouse, or a real finger (a touch screen's, which
    /// the web page makes this one finger too).
    void press(const FrameFit& fit, Vec2 windowPixels, TouchSource source = TouchSource::Pointer);
    void move(const FrameFit& fit, Vec2 windowPixels);
    void release(const FrameFit& fit, Vec2 windowPixels);
    /// The finger can no longer be lifted where the game sees it (the window
    /// went to the background): a touch that is down is cancelled.
    void cancel();
    /// `steps` notches of the wheel with the pointer at `windowPixels`; over a
    /// black bar it turns nothing.
    void turnWheel(const FrameFit& fit, Vec2 windowPixels, float steps);

    bool isDown() const { return down_; }

private:
    Engine& engine_;
    TouchSource source_ = TouchSource::Pointer;
    bool down_ = false;
};

}  // namespace engine
