#include "engine/render/button.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {

// The axis-aligned box of the node's content in world space; empty when any
// ancestor (or the node) is at scale 0.
Rect worldBox(const Node& node) {
    // For a rotated button the axis-aligned box is larger than the picture, so touches just off
    // its slanted edges count as inside.
    const Size s = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
}

}  // namespace

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed) {
    RefPtr<Button> button(new Button());
    RefPtr<Sprite> normalSprite = Sprite::create(normal);
    button->normal_ = normalSprite.get();
    button->addChild(normalSprite);
    if (!pressed.empty()) {
        RefPtr<Sprite> pressedSprite = Sprite::create(pressed);
        pressedSprite->setVisible(false);
        button->pressed_ = pressedSprite.get();
        button->addChild(pressedSprite);
    }
    // The normal picture alone sets the content size, and with it the touch area; a larger pressed
    // picture does not widen it.
    const Size size = normalSprite->getContentSize();
    button->setContentSize(size);
    normalSprite->setPosition(size.width / 2, size.height / 2);
    if (button->pressed_) button->pressed_->setPosition(size.width / 2, size.height / 2);
    return button;
}

void Button::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(*t); };
        listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(*t); };
        listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(*t); };
        listener_->onTouchCancelled = [this](Touch*) { onTouchCancelled(); };
        listener_->target = [this] { return touchTarget(); };
    }
    Engine::current().getEventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void Button::onExit() {
    if (listener_ && Engine::exists()) Engine::current().getEventDispatcher().removeListener(listener_.get());
    // A button removed while held would otherwise still look pressed when it enters again. No
    // phase is reported here.
    setHighlighted(false);
    Node::onExit();
}

bool Button::canBeHit() const {
    return enabled_ && isRunning() && isVisibleInTree();
}

// A touch that the dispatcher aimed at this button (a finger beside it) is
// held to the finger-sized box for the rest of its way.
bool Button::hit(Vec2 world) const {
    if (!canBeHit()) return false;
    const Rect box = worldBox(*this);
    if (!aimed_) return box.containsPoint(world);
    return growToAtLeast(box, Engine::current().getEventDispatcher().getFingerTargetSize())
        .containsPoint(world);
}

// A button with no call-back is a backdrop: it stops touches, nobody aims at it.
TouchTarget Button::touchTarget() const {
    if (!canBeHit()) return {};
    return {worldBox(*this), static_cast<bool>(callback_)};
}

bool Button::onTouchBegan(const Touch& touch) {
    aimed_ = touch.getAimedAt() && touch.getAimedAt() == listener_.get();
    if (!hit(touch.getLocation())) return false;
    setHighlighted(true);
    report(ButtonPhase::Began);
    return true;
}

// Moved is reported even with the finger outside; only the highlight follows whether it is inside.
void Button::onTouchMoved(const Touch& touch) {
    setHighlighted(hit(touch.getLocation()));
    report(ButtonPhase::Moved);
}

void Button::onTouchEnded(const Touch& touch) {
    const bool inside = hit(touch.getLocation());
    setHighlighted(false);
    report(inside ? ButtonPhase::Ended : ButtonPhase::Cancelled);
}

void Button::onTouchCancelled() {
    setHighlighted(false);
    report(ButtonPhase::Cancelled);
}

void Button::report(ButtonPhase phase) {
    if (!callback_) return;
    // The call-back may remove the button from the scene; keep it alive until it returns.
    RefPtr<Button> self(this);
    // Called through a copy, since the call-back may replace or clear callback_ while it is still
    // running.
    Callback cb = callback_;
    cb(this, phase);
}

void Button::setHighlighted(bool on) {
    highlighted_ = on;
    if (pressed_) {
        pressed_->setVisible(on);
        normal_->setVisible(!on);
    }
    // Without a pressed picture the button shows it is held by growing; with
    // one, the pressed picture shows it.
    const bool zooms = on && zoom_ != 0.0f && !pressed_;
    const float scale = zooms ? 1.0f + zoom_ : 1.0f;
    normal_->setScale(scale);
    if (pressed_) pressed_->setScale(scale);
}

}  // namespace engine
