#include "app/screen_layer.h"

#include "engine/platform/state_writer.h"

void ScreenLayer::Touch_Enable() {
    engine::Engine::current().getEventDispatcher().setEnabled(true);
    setKeyboardEnabled(true);
}

void ScreenLayer::EnabledKeyBack() { setKeyboardEnabled(true); }

void ScreenLayer::reportState(engine::StateWriter&) const {}

void ScreenLayer::listenForSingleTouch() {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    engine::Engine::current().getEventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

bool ScreenLayer::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    return true;
}
void ScreenLayer::onTouchMoved(engine::Touch* touch) { touch_point = toLayerSpace(touch); }
void ScreenLayer::onTouchEnded(engine::Touch* touch) { touch_point = toLayerSpace(touch); }

engine::Vec2 ScreenLayer::toLayerSpace(const engine::Touch* touch) const {
    const engine::Vec2 gl = engine::Engine::current().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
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

engine::Vec2 designCentre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 centre{box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f};
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(centre) : centre;
}
