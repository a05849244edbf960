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

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {

class Node;

/// Key codes the engine reports. Back is shared by a phone's back button and Escape.
namespace keys {
inline constexpr int Back = 6;
}

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
public:
    Touch(int id, Vec2 locationInView, Vec2 location) : id_(id), view_(locationInView), location_(location) {}
    int getId() const { return id_; }
    /// Window pixels, origin top left, y down.
    Vec2 getLocationInView() const { return view_; }
    /// The design frame: origin bottom left, y up.
    Vec2 getLocation() const { return location_; }

private:
    int id_;
    Vec2 view_;
    Vec2 location_;
};

class TouchListener : public Ref {
public:
    static RefPtr<TouchListener> create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;  // borrowed; the dispatcher drops the listener when the node goes
    bool claimed_ = false;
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
    void removeListener(Ref* listener);
    void removeListenersForNode(Node* node);

    /// The one global switch for the whole game: while off, no touch or key
    /// listener receives anything. On at start.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    /// Delivery, called by the Engine during its frame.
    void dispatchTouch(TouchPhase phase, const Touch& touch, Node* runningScene);
    void dispatchKeyReleased(int keyCode, Node* runningScene);

private:
    bool enabled_ = true;
    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    std::vector<TouchListener*> claimed_;  // listeners that claimed the current touch
};

}  // namespace engine
