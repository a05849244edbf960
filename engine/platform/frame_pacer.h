#pragma once
// Paces the fixed logical step against a real clock: every frame advances the
// game by exactly one interval, and a late loop catches up at most a few
// frames (the rest of the backlog is dropped, so a stall does not fast-forward).

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double interval, int maxCatchUp = 4) : interval_(interval), maxCatchUp_(maxCatchUp) {}

    /// Starts counting from `now` (seconds); time before it is never made up.
    void reset(double now);
    /// The logical frames due at `now`, from 0 to maxCatchUp.
    int takeDueFrames(double now);
    /// Seconds from `now` until the next frame is due (0 when one is due).
    double secondsUntilNextFrame(double now) const;
    void setInterval(double interval) { interval_ = interval; }

private:
    double interval_;
    int maxCatchUp_;
    double next_ = 0.0;  // when the next frame is due
    bool started_ = false;
};

}  // namespace engine
