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
    /// at the moment of the event.
    void press(const FrameFit& fit, Vec2 windowPixels);
    void move(const FrameFit& fit, Vec2 windowPixels);
    void release(const FrameFit& fit, Vec2 windowPixels);
    /// The finger can no longer be lifted where the game sees it (the window
    /// went to the background): a touch that is down is cancelled.
    void cancel();

    bool isDown() const { return down_; }

private:
    Engine& engine_;
    bool down_ = false;
};

}  // namespace engine
