#pragma once
// Timed actions. An action runs on one target node; the engine steps it once a
// frame with the frame's time. Timing contract, exact on the simulated clock:
// an action started during frame N first advances in frame N+1 and an action of
// duration d is done d seconds later, to the frame (elapsed time is kept in
// double precision and compared with a tolerance of 1e-6 s).

#include <cmath>

#include "engine/core/ref.h"

namespace engine {

class Node;

/// Elapsed times within this of an end count as reaching it (float steps summed in double).
inline constexpr double TimeTolerance = 1e-6;

/// Whether `time` has got to `end`, within the tolerance.
inline bool hasReached(double time, double end) {
    return time >= end - TimeTolerance;
}

class Action : public Ref {
public:
    /// Called when the action starts on `target`.
    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Called once when the action ends: by the action manager when it is done, or
    /// by an enclosing sequence, spawn or repeat when it moves past or stops it.
    /// Clears the target. Removing an action from its node (stopAction,
    /// stopAllActions, the node's destruction) drops it without calling stop().
    virtual void stop() { target_ = nullptr; }
    /// One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    /// t in [0, 1]: the action's state at that fraction of its time. An easing
    /// may pass t outside [0, 1] (an overshoot): timed actions extrapolate.
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    virtual RefPtr<Action> clone() const = 0;
    virtual RefPtr<Action> reverse() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// Marks an idle animation: a loop that only passes the time while the
    /// screen waits for the player (the title's jumps). A window where only
    /// idle animations run may show fewer frames; they still run every frame.
    /// The mark is the action's own: a clone does not carry it.
    void setIdle(bool idle) { idle_ = idle; }
    /// Whether what the action does now is idle: marked so itself, or a
    /// composite whose running part is (a sequence that has reached its idle loop).
    virtual bool isIdleNow() const { return idle_; }

protected:
    Node* target_ = nullptr;  // borrowed: the node owns its actions
    int tag_ = -1;
    bool idle_ = false;
};

class FiniteTimeAction : public Action {
public:
    /// Seconds; infinite for an action that never ends (a RepeatForever, or a
    /// sequence, spawn or repeat that holds one).
    float getDuration() const { return static_cast<float>(duration_); }
    /// The duration as the action keeps it: a composite's sum or product in
    /// double precision, which a float rounds by more than TimeTolerance once
    /// it passes half a minute. A parent ends a part at this time.
    double getExactDuration() const { return duration_; }
    bool isEndless() const { return std::isinf(duration_); }
    /// The action's state `time` seconds after its start, in double precision so
    /// that long composites stay exact to the frame. Reaching the duration ends
    /// the action: a composite runs what lies at its end and stops its parts.
    /// The default maps the time to a fraction (1 within TimeTolerance of the
    /// end) and calls update().
    virtual void updateAtTime(double time);
    /// The action's state `time` seconds after its start on an eased clock:
    /// `time` may leave [0, duration] and go back. It never ends the action
    /// (the easing calls updateAtTime(duration) when its own time has run), so
    /// an overshoot past the end extrapolates instead of finishing early. The
    /// default calls update(time / duration) unclamped; an action that takes
    /// no time does nothing here and acts when updateAtTime reaches it.
    virtual void followTime(double time);

protected:
    double duration_ = 0.0;
};

/// An action with a duration: the base of every timed step. step() adds dt to
/// the elapsed time and calls update(elapsed / duration) clamped to [0, 1]
/// (through updateAtTime(elapsed)).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    /// The same for a duration summed or multiplied in double precision.
    bool initWithExactDuration(double d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

/// An action with no duration: update(1) on its first step, then done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
