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
/// before the next one starts; a zero-length step still runs.
class Sequence : public ActionInterval {
public:
    void updateAtTime(double time) override;
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // cumulative end times
    std::size_t current_ = 0;
    bool started_ = false;
};

/// Runs the actions together; the group lasts as long as its longest action,
/// each shorter one padded with a pause (and stopped at its own end).
class Spawn : public ActionInterval {
public:
    void updateAtTime(double time) override;
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> stopped_;
};

/// Runs `inner` `times` times (each run restarts it on the target).
class Repeat : public ActionInterval {
public:
    void updateAtTime(double time) override;
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned total_ = 0;  // runs completed
};

class RepeatForever : public ActionInterval {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
private:
    RefPtr<ActionInterval> inner_;
    std::uint64_t runs_ = 0;  // runs of inner completed
};

/// Eased wrappers: the inner action's time is mapped through the easing curve.
enum class Easing { BackOut, BackInOut, BounceIn, ElasticInOut };
class EaseAction : public ActionInterval {
public:
    /// `period` is used by ElasticInOut only (0.3 is the classic value).
    static RefPtr<EaseAction> create(RefPtr<ActionInterval> inner, Easing easing, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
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
