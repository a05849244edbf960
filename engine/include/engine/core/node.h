#pragma once
// The scene graph: Node, Layer and Scene.
//
// Ownership: a parent holds each child with one reference; a node holds its
// running actions. Screens keep plain borrowed pointers to nodes they added.
// Removing a child from inside a call-back is safe: the engine keeps the node
// alive until the call-back returns.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {

class Action;
class KeyListener;
class Renderer;  // engine/render; nodes only pass it through
struct DrawQueue;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // --- tree ---------------------------------------------------------------
    /// Children draw in local z-order, then in order of arrival.
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int localZOrder);
    void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }

    // --- geometry -----------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    /// Fractions of the content size; sprites default to (0.5, 0.5), plain nodes to (0, 0).
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    /// The x scale (the uniform scale when both axes agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    void setRotation(float degrees);
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    /// Layers place their bottom-left corner at the position but still scale and
    /// rotate about their anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);

    /// The content rectangle through the node's own transform, in the parent's space.
    Rect getBoundingBox() const;
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- look ---------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    /// When on, children multiply their opacity by this node's. Off by default.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setLocalZOrder(int z);
    /// Draw order across the whole scene: higher draws later (on top), ties keep tree order.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }

    // --- actions and timers -------------------------------------------------
    /// Starts `action` on this node and returns it (borrowed). Time counts from
    /// the next frame; the node must be in the running scene for it to advance.
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    /// Calls `fn` once, `delay` seconds from the next frame. `key` names the timer
    /// for unschedule; scheduling a key again replaces the old timer.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    /// Calls `fn` every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();

    // --- life in the running scene -------------------------------------------
    /// True while the node is in the tree of the scene on top of the stack (or
    /// the scene entering through a transition). Only running nodes advance
    /// actions and timers and receive input.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- drawing --------------------------------------------------------------
    /// Queues this subtree for drawing in visit order (children with z < 0 first).
    void visit(DrawQueue& queue, const Affine& parentToWorld, std::uint8_t parentOpacity) const;
    /// Draws this node alone; `world` maps content space to the design frame.
    virtual void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const;

protected:
    Node();
    void sortChildrenIfNeeded() const;

private:
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
    std::uint64_t arrival_ = 0;  // order of arrival among siblings
    std::uint64_t nextArrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0.0f;
    int tag_ = -1;
    std::string name_;
    bool running_ = false;
};

/// A full-window node: content size = the window size, positioned by its
/// bottom-left corner, anchor (0.5, 0.5) for scaling.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    /// The engine's layer initialisation; screens call it first from their init.
    virtual bool init();

    /// Turns this layer's released-key handler on or off (off by default).
    void setKeyboardEnabled(bool enabled);
    /// Called for every released key while the keyboard is enabled.
    virtual void onKeyReleased(int keyCode);

    void onExit() override;

    ~Layer() override;

protected:
    Layer();

private:
    bool keyboardEnabled_ = false;
    RefPtr<KeyListener> keyListener_;  // registered while the keyboard is enabled
};

/// The root of a screen; content size = the window size.
class Scene : public Node {
public:
    static RefPtr<Scene> create();

protected:
    Scene();
};

/// Draw list built by a visit: the renderer draws the items in order after a
/// stable sort by global z-order.
struct DrawItem {
    const Node* node;
    Affine world;
    float globalZ;
    std::uint8_t opacity;
};
struct DrawQueue {
    std::vector<DrawItem> items;
    /// Stable sort by global z-order.
    void sortByGlobalZ();
};

}  // namespace engine
