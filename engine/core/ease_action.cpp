#include <utility>

#include "engine/core/actions.h"
#include "engine/core/easing.h"

namespace engine {

namespace {
float applyEasing(Easing easing, float t, float period) {
    switch (easing) {
        case Easing::BackOut: return easing::backOut(t);
        case Easing::BackInOut: return easing::backInOut(t);
        case Easing::BounceIn: return easing::bounceIn(t);
        case Easing::ElasticInOut: return easing::elasticInOut(t, period);
    }
    return t;
}
}  // namespace

RefPtr<EaseAction> EaseAction::create(RefPtr<ActionInterval> inner, Easing easing, float period) {
    if (!inner) return nullptr;
    RefPtr<EaseAction> e(new EaseAction);
    e->initWithDuration(inner->getDuration());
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

void EaseAction::update(float t) { inner_->update(applyEasing(easing_, t, period_)); }

RefPtr<Action> EaseAction::clone() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->clone().get())), easing_, period_);
}

RefPtr<Action> EaseAction::reverse() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->reverse().get())), easing_, period_);
}

RefPtr<EaseAction> ease(RefPtr<ActionInterval> inner, Easing easing, float period) {
    return EaseAction::create(std::move(inner), easing, period);
}

}  // namespace engine
