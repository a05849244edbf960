// The timed actions that change one property of the target over their duration.
#include <algorithm>
#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/node.h"

namespace engine {

namespace {
// Builds any of the timed actions below; the caller then fills in the fields that belong to its
// own type.
template <class T>
RefPtr<T> makeTimed(float duration) {
    RefPtr<T> action(new T);
    action->initWithDuration(duration);
    return action;
}

// t is not clamped, so a value above 1 carries the result past the end point.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
}  // namespace

// --- MoveTo -------------------------------------------------------------------

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    auto a = makeTimed<MoveTo>(duration);
    a->to_ = to;
    return a;
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the action begins, not when it is created, so the move sets off from
    // wherever the target is by then.
    from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition({lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)});
}
RefPtr<Action> MoveTo::clone() const {
    return create(duration_, to_);
}
// This is not a way back: the copy heads for the same destination, because an absolute move
// carries no start until it runs.
RefPtr<Action> MoveTo::reverse() const {
    return clone();
}

// --- MoveBy -------------------------------------------------------------------
// Moves add up: whatever else moved the target since the last frame is kept.

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = makeTimed<MoveBy>(duration);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (!target_) return;
    // Shifts the start by whatever others moved the target since the last update. With start 0 and
    // delta 100, t = 0.5 writes 50; if something then pushes the target to 60, the start becomes
    // 10 and t = 0.6 writes 70, not 60.
    start_ = start_ + (target_->getPosition() - previous_);
    const Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    // Must hold exactly what was just written, or the next update would take this action's own
    // movement for someone else's.
    previous_ = p;
}
RefPtr<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<Action> MoveBy::reverse() const {
    return create(duration_, delta_ * -1.0f);
}

// --- JumpBy -------------------------------------------------------------------

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto a = makeTimed<JumpBy>(duration);
    a->delta_ = delta;
    a->height_ = height;
    // With no jumps the arc below would stay flat, so zero and negative counts become one.
    a->jumps_ = std::max(jumps, 1);
    return a;
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    // Each jump is a parabola of the given height; at t = 1 every arc is closed.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // frac * (1 - frac) peaks at 0.25, hence the factor 4. With two jumps of height 40, t = 0.25
    // gives frac 0.5 and lift 40, and t = 0.5 gives frac 0 and lift 0, which is the landing
    // between them.
    const float lift = height_ * 4.0f * frac * (1.0f - frac);
    start_ = start_ + (target_->getPosition() - previous_);
    const Vec2 p = start_ + Vec2{delta_.x * t, delta_.y * t + lift};
    target_->setPosition(p);
    previous_ = p;
}
RefPtr<Action> JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
// Only the travel is negated; the height keeps its sign, so the way back arcs to the same side.
RefPtr<Action> JumpBy::reverse() const {
    return create(duration_, delta_ * -1.0f, height_, jumps_);
}

// --- ScaleTo ------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}
RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto a = makeTimed<ScaleTo>(duration);
    a->toX_ = sx;
    a->toY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both axes start from the target's current scale, so an uneven scale blends to toX_ and toY_
    // separately.
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}
RefPtr<Action> ScaleTo::clone() const {
    return create(duration_, toX_, toY_);
}
RefPtr<Action> ScaleTo::reverse() const {
    return clone();
}

// --- FadeTo -------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    auto a = makeTimed<FadeTo>(duration);
    a->to_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!target_) return;
    const float v = std::clamp(lerp(from_, to_, t), 0.0f, 255.0f);  // eased curves overshoot
    // The clamp has to come before this cast: 260 would wrap round to 4 in eight bits and flash
    // the node almost invisible.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}
RefPtr<Action> FadeTo::clone() const {
    return create(duration_, to_);
}
RefPtr<Action> FadeTo::reverse() const {
    return clone();
}

// Fades from the opacity the target has at the start, so a node that is already opaque shows no
// change.
RefPtr<FadeTo> makeFadeIn(float duration) {
    return FadeTo::create(duration, 255);
}
RefPtr<FadeTo> makeFadeOut(float duration) {
    return FadeTo::create(duration, 0);
}

// --- DelayTime ----------------------------------------------------------------

RefPtr<DelayTime> DelayTime::create(float duration) {
    return makeTimed<DelayTime>(duration);
}
RefPtr<Action> DelayTime::clone() const {
    return create(duration_);
}
RefPtr<Action> DelayTime::reverse() const {
    return clone();
}

}  // namespace engine
