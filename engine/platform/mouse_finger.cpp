#include "mouse_finger.h"

namespace engine {

void MouseFinger::press(const FrameFit& fit, Vec2 windowPixels, TouchSource source) {
    if (down_) return;
    const std::optional<Vec2> point = fit.mapToFrame(windowPixels);
    if (!point) return;
    down_ = true;
    source_ = source;
    engine_.queueTouch(TouchPhase::Began, *point, source_);
}

void MouseFinger::move(const FrameFit& fit, Vec2 windowPixels) {
    if (down_) engine_.queueTouch(TouchPhase::Moved, fit.mapToFrameClamped(windowPixels), source_);
}

void MouseFinger::release(const FrameFit& fit, Vec2 windowPixels) {
    if (!down_) return;
    down_ = false;
    engine_.queueTouch(TouchPhase::Ended, fit.mapToFrameClamped(windowPixels), source_);
}

void MouseFinger::cancel() {
    if (!down_) return;
    down_ = false;
    engine_.queueTouch(TouchPhase::Cancelled, {}, source_);
}

void MouseFinger::turnWheel(const FrameFit& fit, Vec2 windowPixels, float steps) {
    const std::optional<Vec2> point = fit.mapToFrame(windowPixels);
    if (point && steps != 0) engine_.queueWheel(*point, steps);
}

}  // namespace engine
