/*
 * Turns readings of a clock into a number of logical steps to run, keeping the due time of the
 * next one between calls.
 */
#include "frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FramePacer::reset(double now) {
    next_ = now;
    started_ = true;
}

int FramePacer::takeDueFrames(double now) {
    if (!started_) reset(now);
    if (now < next_) return 0;
    // With interval 0.1, next_ 1.0 and now 1.25, floor(2.5) + 1 gives 3 frames, and next_ moves to
    // 1.3.
    const double due = std::floor((now - next_) / interval_) + 1.0;
    if (due > maxCatchUp_) {
        next_ = now + interval_;  // drop the backlog
        return maxCatchUp_;
    }
    next_ += due * interval_;
    return static_cast<int>(due);
}

double FramePacer::secondsUntilNextFrame(double now) const {
    if (!started_) return 0.0;
    return std::max(0.0, next_ - now);
}

}  // namespace engine
