#include "finger_pinch.h"

#include <cmath>

namespace engine {

namespace {

Vec2 midpoint(Vec2 a, Vec2 b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void FingerPinch::start(const FrameFit& fit, Vec2 first, Vec2 second) {
    fingers_[0] = fit.mapToFrameClamped(first);
    fingers_[1] = fit.mapToFrameClamped(second);
    active_ = true;
}

// Fingers on one spot scale nothing: a distance of 0 before or after is no zoom.
void FingerPinch::move(const FrameFit& fit, int finger, Vec2 windowPixels) {
    if (!active_ || finger < 0 || finger > 1) return;
    const Vec2 before[2] = {fingers_[0], fingers_[1]};
    fingers_[finger] = fit.mapToFrameClamped(windowPixels);
    const float was = distance(before[0], before[1]), now = distance(fingers_[0], fingers_[1]);
    const float scale = was > 0 && now > 0 ? now / was : 1.0f;
    engine_.queuePinch(midpoint(fingers_[0], fingers_[1]), midpoint(before[0], before[1]), scale);
}

}  // namespace engine
