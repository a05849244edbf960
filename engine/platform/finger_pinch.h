#pragma once
// Two fingers on a touch screen as one pinch: every move of either finger is
// a step for the game (how far their midpoint went, how much their distance
// grew), seen through the frame's fit in the window as the one finger is.

#include "engine/core/engine.h"
#include "engine/core/frame_fit.h"

namespace engine {

class FingerPinch {
public:
    explicit FingerPinch(Engine& engine) : engine_(engine) {}

    /// Points are window pixels (origin top left); `fit` is the window's fit
    /// at the moment of the event. Starting sends nothing.
    void start(const FrameFit& fit, Vec2 first, Vec2 second);
    /// Finger 0 (the first down) or 1 moved to `windowPixels`.
    void move(const FrameFit& fit, int finger, Vec2 windowPixels);
    void end() { active_ = false; }
    bool isActive() const { return active_; }

private:
    Engine& engine_;
    bool active_ = false;
    Vec2 fingers_[2];  // frame pixels
};

}  // namespace engine
