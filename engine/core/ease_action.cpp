// An eased action runs its inner action on a bent clock: the inner action
// follows the eased time, overshoot included, and ends when the wrapper's own
// time has run (the curves all map 1 to 1, so the end state is exact).
#include <stdexcept>
#include <utility>

#include "engine/core/actions.h"
#include "engine/core/easing.h"

namespace engine {

namespace {
float applyEasing(Easing easing, float t, float period) {
    switch (easing) {
        case Easing::BackOut:
            return easing::backOut(t);
        case Easing::BackInOut:
            return easing::backInOut(t);
        case Easing::BounceIn:
            return easing::bounceIn(t);
        case Easing::ElasticInOut:
            return easing::elasticInOut(t, period);
    }
    return t;
}
}  // namespace

RefPtr<EaseAction> EaseAction::create(RefPtr<ActionInterval> inner, Easing easing, float period) {
    if (!inner) return nullptr;
    if (inner->isEndless())
        throw std::invalid_argument("ease: an action that never ends has no end to ease towards");
    RefPtr<EaseAction> e(new EaseAction);
    e->initWithExactDuration(inner->getExactDuration());
    e->inner_ = std::move(inner);
    e->easing_ = easing;
    e->period_ = period;
    return e;
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::updateAtTime(double time) {
    const double d = duration_;
    if (d <= 0.0 || hasReached(time, d)) {
        inner_->updateAtTime(inner_->getExactDuration());
        return;
    }
    update(static_cast<float>(time / d));
}

void EaseAction::update(float t) {
    inner_->followTime(static_cast<double>(applyEasing(easing_, t, period_)) * inner_->getExactDuration());
}

bool EaseAction::isIdleNow() const {
    return idle_ || inner_->isIdleNow();
}

RefPtr<Action> EaseAction::clone() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->clone().get())), easing_,
                  period_);
}

RefPtr<Action> EaseAction::reverse() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->reverse().get())), easing_,
                  period_);
}

RefPtr<EaseAction> ease(RefPtr<ActionInterval> inner, Easing easing, float period) {
    return EaseAction::create(std::move(inner), easing, period);
}

}  // namespace engine
