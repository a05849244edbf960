/*
 * Turns mouse events into touches queued on the engine; down_ ties them together, so moves,
 * releases and cancels count only after a press that landed in the picture.
 */
#include "mouse_finger.h"

namespace engine {

void MouseFinger::press(const FrameFit& fit, Vec2 windowPixels) {
    if (down_) return;
    const std::optional<Vec2> point = fit.mapToFrame(windowPixels);
    if (!point) return;
    down_ = true;
    engine_.queueTouch(TouchPhase::Began, *point);
}

void MouseFinger::move(const FrameFit& fit, Vec2 windowPixels) {
    if (down_) engine_.queueTouch(TouchPhase::Moved, fit.mapToFrameClamped(windowPixels));
}

void MouseFinger::release(const FrameFit& fit, Vec2 windowPixels) {
    if (!down_) return;
    // A cancel() after this finds no finger down and queues nothing.
    down_ = false;
    engine_.queueTouch(TouchPhase::Ended, fit.mapToFrameClamped(windowPixels));
}

void MouseFinger::cancel() {
    if (!down_) return;
    down_ = false;
    engine_.queueTouch(TouchPhase::Cancelled, {});
}

}  // namespace engine
