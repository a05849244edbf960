// Full-window nodes: the layer a screen derives from, and the scene that holds it.
#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

namespace {
// Without an engine the size is zero, so a layer or scene can still be constructed.
Size currentWinSize() {
    return Engine::exists() ? Engine::current().getWinSize() : Size{};
}

// Both are placed by their bottom-left corner and scale about their centre.
void makeFullWindow(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(currentWinSize());
}
}  // namespace

Layer::Layer() {
    makeFullWindow(*this);
}

Layer::~Layer() {
    // The listener's call-back holds a bare pointer to this layer, so it must leave the dispatcher
    // before the layer is gone. With no engine left there is no dispatcher to ask.
    if (keyListener_ && Engine::exists())
        Engine::current().getEventDispatcher().removeListener(keyListener_.get());
}

RefPtr<Layer> Layer::create() {
    return makeRefIf(new Layer, [](Layer& layer) { return layer.init(); });
}

bool Layer::init() {
    setContentSize(currentWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    // Repeated calls stop here, so one layer never registers a second listener and loses track of
    // the first.
    if (enabled == keyboardEnabled_) return;
    keyboardEnabled_ = enabled;
    auto& dispatcher = Engine::current().getEventDispatcher();
    if (enabled) {
        keyListener_ = KeyListener::create();
        // Goes through the virtual onKeyReleased, so a derived layer only has to override that
        // method.
        keyListener_->onKeyReleased = [this](int keyCode) { onKeyReleased(keyCode); };
        dispatcher.addListenerWithSceneGraphPriority(keyListener_, this);
    } else {
        // Unregister first: dropping the reference beforehand would leave no pointer to pass.
        dispatcher.removeListener(keyListener_.get());
        keyListener_ = nullptr;
    }
}

void Layer::onKeyReleased(int) {}

void Layer::onExit() {
    Node::onExit();
}

RefPtr<Scene> Scene::create() {
    return RefPtr<Scene>(new Scene);
}

Scene::Scene() {
    makeFullWindow(*this);
}

}  // namespace engine
