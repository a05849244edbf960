#include "app/screen_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    listener->onTouchBegan = [this](engine::Touch* t) {
        touch_source = t->getSource();
        return onTouchBegan(t);
    };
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

// A finger's reach is given in the design frame; the buttons' parent may be
// scaled (the banner fit squeezes the screen), so it is taken into its space.
const engine::Node* ScreenLayer::aimedButton(std::initializer_list<const engine::Node*> buttons,
                                             engine::Vec2 point) const {
    if (buttons.size() == 0) return nullptr;
    std::vector<engine::Rect> boxes;
    for (const engine::Node* button : buttons) boxes.push_back(button->getBoundingBox());
    float reach = engine::Engine::current().getEventDispatcher().getFingerTargetSize();
    if (const engine::Node* parent = (*buttons.begin())->getParent()) {
        const engine::Vec2 a = parent->convertToNodeSpace({0, 0}),
                           b = parent->convertToNodeSpace({reach, reach});
        reach = std::min(std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    const int picked = engine::pickTarget(boxes, point, touch_source, reach);
    return picked < 0 ? nullptr : *(buttons.begin() + picked);
}

void ScreenLayer::callOnceAfter(float delay, void (ScreenLayer::*member)(), const std::string& key) {
    // The time the scheduler passes in is dropped, since member takes no argument.
    scheduleOnce([this, member](float) { (this->*member)(); }, delay, key);
}

ScreenLayer* findScreenLayer(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        // Children of other types fail the cast and are passed over; the pointer returned does not
        // own the screen.
        if (auto* screen = dynamic_cast<ScreenLayer*>(child.get())) return screen;
    }
    return nullptr;
}
