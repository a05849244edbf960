/*
 * Turns the time since an action's start into progress: step adds up the frame times, updateAtTime
 * makes a fraction from 0 to 1 of the sum for update, and isDone compares the same sum with the
 * duration. startWithTarget sets the sum back to zero, so one action object can run again.
 */
#include "engine/core/action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::updateAtTime(double time) {
    const double d = duration_;
    if (d <= 0.0 || hasReached(time, d)) {
        update(1.0f);  // the end state exactly, not 0.9999999
        return;
    }
    update(static_cast<float>(std::clamp(time / d, 0.0, 1.0)));
}

// Neither clamps nor snaps to the end, so an eased clock may overshoot: 0.55 s into a 0.5 s action
// gives 1.1.
void FiniteTimeAction::followTime(double time) {
    const double d = duration_;
    if (d > 0.0) update(static_cast<float>(time / d));
}

bool ActionInterval::initWithDuration(float d) {
    return initWithExactDuration(d);
}

bool ActionInterval::initWithExactDuration(double d) {
    duration_ = std::max(d, 0.0);
    elapsed_ = 0.0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    updateAtTime(elapsed_);
}

bool ActionInterval::isDone() const {
    return hasReached(elapsed_, duration_);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;  // before update: the call-back may start this action again
    update(1.0f);
}

}  // namespace engine
