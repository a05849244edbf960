// Actions that take no time: they act once, on the step that reaches them.
#include <utility>

#include "engine/core/actions.h"
#include "engine/core/node.h"

namespace engine {

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show);
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<Action> Show::clone() const {
    return create();
}
RefPtr<Action> Show::reverse() const {
    return Hide::create();
}

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide);
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<Action> Hide::clone() const {
    return create();
}
RefPtr<Action> Hide::reverse() const {
    return Show::create();
}

RefPtr<Place> Place::create(Vec2 p) {
    RefPtr<Place> a(new Place);
    a->p_ = p;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(p_);
}
RefPtr<Action> Place::clone() const {
    return create(p_);
}
RefPtr<Action> Place::reverse() const {
    return clone();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc);
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    if (!fn_) return;
    // A copy: the call-back may drop the last reference to this action.
    RefPtr<CallFunc> self(this);
    auto fn = fn_;
    fn();
}
RefPtr<Action> CallFunc::clone() const {
    return create(fn_);
}
RefPtr<Action> CallFunc::reverse() const {
    return clone();
}

}  // namespace engine
