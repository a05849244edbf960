#pragma once
// The timed actions and easings that screens compose. Every create() returns
// an owned action (never null for valid arguments).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/types.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;  // a move to has no reverse: a clone
protected:
    Vec2 from_, to_;
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

protected:
    Vec2 start_, delta_, previous_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float s);
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

protected:
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

protected:
    std::uint8_t from_ = 255, to_ = 255;
};
/// Fade to 255 / to 0 from whatever opacity the node has when it starts.
RefPtr<FadeTo> makeFadeIn(float duration);
RefPtr<FadeTo> makeFadeOut(float duration);

/// Jumps `jumps` times, `height` high, while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

protected:
    Vec2 start_, delta_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;  // Hide
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;  // Show
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 p);
    void update(float) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    Vec2 p_;
};

/// Runs `fn` once when reached. The target may be removed inside `fn`.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    std::function<void()> fn_;
};

/// Runs the actions one after the other. Each finished step gets its stop()
/// before the next one starts; a zero-length step still runs. A step that never
/// ends (a RepeatForever) holds the sequence on it for ever: the sequence is
/// endless too, and the steps after it never run.
///
/// Eased (followTime), the sequence follows the eased clock: a step is reached
/// when the eased time gets to it, and every step is started and stopped once,
/// in order. Past the end the last step reached extrapolates, while the steps
/// at the end (trailing call-backs, the last stop hooks) wait for the
/// sequence's own time to run. A curve that swings back over a step already
/// ended (bounce, elastic) holds the current step at its start.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double time) override;
    void followTime(double time) override;
    /// Follows t × duration (see followTime).
    void update(float t) override;
    bool isIdleNow() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    void advanceTo(double time, bool ending);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // cumulative end times
    std::size_t current_ = 0;
    bool started_ = false;
};

/// Runs the actions together; the group lasts as long as its longest action,
/// each shorter one padded with a pause (and stopped at its own end). Eased,
/// a shorter action stops when the eased time reaches its end; the longest ones
/// extrapolate past the end and stop when the group's own time has run.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double time) override;
    void followTime(double time) override;
    /// Follows t × duration (see followTime).
    void update(float t) override;
    bool isIdleNow() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    void advanceTo(double time, bool ending);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> stopped_;
};

/// Runs `inner` `times` times (each run restarts it on the target). Eased, the
/// runs follow the eased clock like the steps of a sequence; the last run
/// extrapolates past the end.
///
/// An inner action that takes no time runs all its `times` runs in the frame
/// that reaches the repeat. Such a repeat of more than MaxInstantRuns runs is
/// refused at creation (std::invalid_argument): it would stall that frame, and
/// a count meant as "for the life of the screen" belongs on an action that
/// takes time (the idle jump) or in a RepeatForever.
class Repeat : public ActionInterval {
public:
    static constexpr unsigned MaxInstantRuns = 10000;
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double time) override;
    void followTime(double time) override;
    /// Follows t × duration (see followTime).
    void update(float t) override;
    bool isDone() const override;
    bool isIdleNow() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    void advanceTo(double time, bool ending);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned total_ = 0;  // runs completed
};

/// Runs `inner` again and again; it never ends (its duration is infinite), so
/// as a step of a sequence it holds the sequence on it for ever. An inner
/// action that takes no time runs once a frame.
class RepeatForever : public ActionInterval {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void updateAtTime(double time) override;
    /// An endless action has no fraction of its time: it runs on updateAtTime.
    void update(float) override {}
    bool isDone() const override { return false; }
    bool isIdleNow() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    RefPtr<ActionInterval> inner_;
    std::uint64_t runs_ = 0;  // runs of inner completed
};

/// Eased wrappers: the inner action's time is mapped through the easing curve.
/// The inner action follows the eased time (followTime), overshoot included,
/// and ends (its call-backs and stop hooks at the end) when the wrapper's own
/// duration has run. An endless inner action has no end to ease towards: it is
/// refused at creation (std::invalid_argument).
enum class Easing { BackOut, BackInOut, BounceIn, ElasticInOut };
class EaseAction : public ActionInterval {
public:
    /// `period` is used by ElasticInOut only (0.3 is the classic value).
    static RefPtr<EaseAction> create(RefPtr<ActionInterval> inner, Easing easing, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double time) override;
    void update(float t) override;
    bool isIdleNow() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    RefPtr<ActionInterval> inner_;
    Easing easing_ = Easing::BackOut;
    float period_ = 0.3f;
};

// Shorthands for building timelines.
RefPtr<Sequence> seq(std::vector<RefPtr<FiniteTimeAction>> actions);
RefPtr<Spawn> spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
RefPtr<EaseAction> ease(RefPtr<ActionInterval> inner, Easing easing, float period = 0.3f);

}  // namespace engine
