#pragma once
// Touch and key input. The platform hands plain events to the Engine, which
// delivers them at a fixed point of the frame (see engine.h).
//
// Touch listeners have scene-graph priority: a touch is offered front to back
// in drawing order (global z-order, then tree order). A listener whose began
// handler returns true receives moved and ended/cancelled for that touch; a
// swallowing listener that claimed it hides it from the listeners below.
// Listeners of nodes that are not running or not visible in the tree receive
// nothing. While the global switch is off no listener receives anything.
//
// A finger touch that lands on no target but within the finger's smallest
// target size about a small one (a push button whose box is narrower or
// lower than that) is aimed at the nearest such target, unless a swallowing
// listener in front of it holds the point (a pop-up's backdrop over it).
// Pointer touches keep the exact boxes.
//
// Pinch steps and wheel turns go to gesture listeners front to back, until one
// takes them.

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {

class Node;
class TouchListener;

/// Key codes the engine reports. Back is shared by a phone's back button and Escape.
namespace keys {
inline constexpr int Back = 6;
}

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// What made a touch: a pointer (the mouse, the harness), which lands exactly
/// where it is, or a finger on a touch screen, which covers an area.
enum class TouchSource { Pointer, Finger };

class Touch {
public:
    explicit Touch(Vec2 location, TouchSource source = TouchSource::Pointer)
        : location_(location), source_(source) {}
    /// The design frame: origin bottom left, y up.
    Vec2 getLocation() const { return location_; }
    TouchSource getSource() const { return source_; }
    /// For a finger that began near a small target rather than on one: the
    /// listener it is meant for (set by the dispatcher; null otherwise).
    const TouchListener* getAimedAt() const { return aimedAt_; }
    void setAimedAt(const TouchListener* listener) { aimedAt_ = listener; }

private:
    Vec2 location_;
    TouchSource source_;
    const TouchListener* aimedAt_ = nullptr;
};

/// The smallest target a finger can hit, in CSS pixels each way.
inline constexpr float kFingerTargetCssPixels = 44.0f;

/// `box` grown about its centre to at least `least` units each way (a side
/// already as long stays as it is).
Rect growToAtLeast(const Rect& box, float least);

/// Which of `boxes` (all in one space, `least` in its units) a touch at `p`
/// meets: the first box that holds `p`; for a finger, failing that, the
/// nearest of the boxes narrower or lower than `least` whose box grown to
/// `least` holds `p` (the first of equals). -1 for none. For targets the game
/// tests itself (pictures that act as buttons), as the dispatcher does for
/// push buttons.
int pickTarget(const std::vector<Rect>& boxes, Vec2 p, TouchSource source, float least);

/// One step of a two-finger pinch, in the design frame: between the last step
/// and this one the fingers' midpoint moved by `shift` to `centre`, and their
/// distance grew by the factor `scale` (below 1: they came closer).
struct PinchStep {
    Vec2 centre;
    Vec2 shift;
    float scale = 1.0f;
};

/// A turn of the mouse wheel with the pointer at `location` (design frame):
/// `steps` notches, positive away from the player.
struct WheelStep {
    Vec2 location;
    float steps = 0.0f;
};

/// What a push button's listener tells the dispatcher of its button.
struct TouchTarget {
    Rect box;
    bool aimable = false;
};

class TouchListener : public Ref {
public:
    static RefPtr<TouchListener> create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    /// For a push button: its box in the design frame now (empty while it
    /// cannot be hit), and whether a player aims at it (a backdrop only
    /// stops touches). Finger touches landing beside small targets use it.
    std::function<TouchTarget()> target;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;  // borrowed; the dispatcher drops the listener when the node goes
    bool claimed_ = false;
};

/// Hears pinches and wheel turns. A handler that returns true has taken the
/// step: the listeners below do not hear it.
class GestureListener : public Ref {
public:
    static RefPtr<GestureListener> create();
    std::function<bool(const PinchStep&)> onPinch;
    std::function<bool(const WheelStep&)> onWheel;
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
};

class KeyListener : public Ref {
public:
    static RefPtr<KeyListener> create();
    std::function<void(int keyCode)> onKeyReleased;
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
};

class EventDispatcher {
public:
    /// Registers `listener` for `node`; it lives until removed or the node is destroyed.
    void addListenerWithSceneGraphPriority(const RefPtr<TouchListener>& listener, Node* node);
    void addListenerWithSceneGraphPriority(const RefPtr<KeyListener>& listener, Node* node);
    void addListenerWithSceneGraphPriority(const RefPtr<GestureListener>& listener, Node* node);
    void removeListener(Ref* listener);
    void removeListenersForNode(Node* node);

    /// The one global switch for the whole game: while off, no touch or key
    /// listener receives anything. On at start.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    /// The design units a finger's smallest target spans each way (the
    /// platform knows the screen: CSS pixels per design unit). 0: none, no
    /// target is widened.
    void setFingerTargetSize(float designUnits) { fingerTarget_ = designUnits; }
    float getFingerTargetSize() const { return fingerTarget_; }

    /// Delivery, called by the Engine during its frame.
    void dispatchTouch(TouchPhase phase, const Touch& touch, Node* runningScene);
    void dispatchKeyReleased(int keyCode, Node* runningScene);
    void dispatchPinch(const PinchStep& step, Node* runningScene);
    void dispatchWheel(const WheelStep& step, Node* runningScene);

private:
    const TouchListener* aimFinger(Vec2 location,
                                   const std::vector<RefPtr<TouchListener>>& frontToBack) const;

    bool enabled_ = true;
    float fingerTarget_ = 0.0f;
    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    std::vector<RefPtr<GestureListener>> gestureListeners_;
    std::vector<TouchListener*> claimed_;  // listeners that claimed the current touch
};

}  // namespace engine
