#pragma once
// What every screen of the game shares: one layer class per screen with a
// static createScene, one single-touch listener bound to the layer's own
// handlers, and the delayed switches for touches and the back key.

#include <initializer_list>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/node.h"

namespace engine {
class StateWriter;
}

class ScreenLayer : public engine::Layer {
public:
    /// Switches the engine's one event dispatch on and this layer's back key on.
    void Touch_Enable();
    /// Switches this layer's back key on.
    void EnabledKeyBack();

    /// The harness's `state` fields that belong to this screen (the common
    /// ones, screen, coins and hints, are written by the caller).
    virtual void reportState(engine::StateWriter& out) const;

protected:
    /// Registers one single-touch listener, not swallowing, with this layer's
    /// scene-graph priority, bound to the three handlers below.
    void listenForSingleTouch();
    /// By default each handler only stores the touch in touch_point (began
    /// claims it), so a screen overrides just the handlers that do more.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    /// The touch will not end where the game sees it (a second finger made it
    /// a pinch, the game went to the background): by default nothing.
    virtual void onTouchCancelled() {}

    /// The touch in this layer's space (the engine gives it in the design frame).
    engine::Vec2 toLayerSpace(const engine::Touch* touch) const;
    /// Of `buttons` (pictures that act as buttons, children of one parent),
    /// the one a touch at `point` (in that parent's space) meets: the first
    /// whose box holds it; for a finger, failing that, the nearest small one
    /// within a finger's reach of it (see engine::pickTarget). Null for none.
    const engine::Node* aimedButton(std::initializer_list<const engine::Node*> buttons,
                                    engine::Vec2 point) const;

    /// Runs `member` of this layer once, `delay` seconds after construction.
    void callOnceAfter(float delay, void (ScreenLayer::*member)(), const std::string& key);

    /// The most recent touch, in this layer's space.
    engine::Vec2 touch_point;
    /// What made the touch under way: the mouse or the harness, or a finger.
    engine::TouchSource touch_source = engine::TouchSource::Pointer;
};

/// Builds a screen's scene: an empty scene holding one freshly initialised
/// `Screen`. A layer whose initialisation fails is destroyed and the scene stays empty.
template <class Screen>
engine::RefPtr<engine::Scene> createScreenScene() {
    auto scene = engine::Scene::create();
    auto layer = engine::makeRefIf(new Screen(), [](Screen& screen) { return screen.init(); });
    if (layer) scene->addChild(layer);
    return scene;
}

/// The first screen layer of `scene` (null when it holds none).
ScreenLayer* findScreenLayer(const engine::Scene* scene);
