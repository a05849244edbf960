#include "app/screen_layer.h"

void ScreenLayer::Touch_Enable() {
    engine::Engine::current().getEventDispatcher().setEnabled(true);
    setKeyboardEnabled(true);
}

void ScreenLayer::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

void ScreenLayer::reportState(engine::StateWriter&) const {}

void ScreenLayer::listenForSingleTouch() {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](engine::Touch*) { onTouchCancelled(); };
    engine::Engine::current().getEventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

bool ScreenLayer::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    return true;
}
void ScreenLayer::onTouchMoved(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
}
void ScreenLayer::onTouchEnded(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
}

engine::Vec2 ScreenLayer::toLayerSpace(const engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void ScreenLayer::callOnceAfter(float delay, void (ScreenLayer::*member)(), const std::string& key) {
    scheduleOnce([this, member](float) { (this->*member)(); }, delay, key);
}

ScreenLayer* findScreenLayer(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<ScreenLayer*>(child.get())) return screen;
    }
    return nullptr;
}
