#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"

namespace engine {

RefPtr<Node> Node::create() {
    return RefPtr<Node>(new Node);
}

Node::Node() = default;

Node::~Node() {
    // The managers know this node by bare pointer, so its entries must go before the memory does.
    // A node that outlives the engine has nothing left to clear.
    if (Engine::exists()) {
        Engine& engine = Engine::current();
        engine.getActionManager().removeAllActionsFromTarget(this);
        engine.getScheduler().unscheduleAllForTarget(this);
        engine.getEventDispatcher().removeListenersForNode(this);
    }
    // A child that someone else still references survives its parent and must not keep a dangling
    // link.
    for (auto& child : children_) child->parent_ = nullptr;
}

// --- tree -----------------------------------------------------------------------

void Node::addChild(const RefPtr<Node>& child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : -1);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
    // A null child or the node itself is ignored without a word, so callers need not check.
    if (!child || child.get() == this) return;
    RefPtr<Node> keep = child;
    if (child->parent_) child->removeFromParent();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->tag_ = tag;
    // Numbers come from this parent's own counter and settle ties: of two children with the same
    // z, the one added later sorts, and so draws, later.
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    sortChildrenIfNeeded();
    // Comes last, so that onEnter finds the parent link and the order already in place. Under a
    // parent that is not running, the child waits for that parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    RefPtr<Node> keep = *it;  // alive until it has left the tree
    // Exit runs while the parent link is still set, so onExit can look up the tree.
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
    // Searched for afresh, because onExit may have changed children_ and made the earlier iterator
    // stale.
    children_.erase(std::find(children_.begin(), children_.end(), keep));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    // The children move to a local list first, so call-backs that touch children_ cannot disturb
    // this loop. The local list also keeps each child alive until the loop has finished.
    auto removed = std::move(children_);
    children_.clear();
    for (auto& child : removed) {
        if (child->running_) child->onExit();
        child->parent_ = nullptr;
    }
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) {
        arrival_ = parent_->nextArrival_++;  // a re-ordered node comes last among its new equals
        parent_->childrenDirty_ = true;
        parent_->sortChildrenIfNeeded();
    }
}

// Sorts by z, then by arrival: children with z 0, 0, -1 and arrivals 0, 1, 2 end up as arrivals 2,
// 0, 1. The dirty flag makes repeated calls cheap.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        return l->localZ_ != r->localZ_ ? l->localZ_ < r->localZ_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

// --- geometry -------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
}

Affine Node::getNodeToParentTransform() const {
    const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    float cosR = 1.0f, sinR = 0.0f;
    // Skipping the trigonometry keeps an unrotated node's matrix free of rounding error.
    if (rotation_ != 0.0f) {
        const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
        cosR = std::cos(rad);
        sinR = std::sin(rad);
    }
    // Scale, then rotate clockwise, both about the anchor point.
    Affine t;
    t.a = scaleX_ * cosR;
    t.b = -scaleX_ * sinR;
    t.c = scaleY_ * sinR;
    t.d = scaleY_ * cosR;
    // A layer's position is its bottom-left corner, so its anchor sits at position + anchor.
    const Vec2 pivot = ignoreAnchorForPosition_ ? position_ + anchorPts : position_;
    // Chooses the offset that puts the anchor point exactly on the pivot. A 100 by 50 node with
    // anchor (0.5, 0.5), scale 2 and position (300, 200) has its anchor at (50, 25), so tx = 300 -
    // 100 = 200 and ty = 200 - 50 = 150.
    t.tx = pivot.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = pivot.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor goes on the outside, so a point passes through the node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

// A zero scale on the node or an ancestor leaves nothing to invert; the result is then NaN, which
// Rect::containsPoint reports as outside.
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The box is in the parent's coordinates. For a rotated node it is the upright box around the
// turned corners, so it can be larger than the content.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- actions and timers ---------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
    Engine::current().getActionManager().addAction(action, this);
    return action.get();
}

void Node::stopAllActions() {
    Engine::current().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Engine::current().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Engine::current().getActionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Engine::current().getActionManager().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return Engine::current().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, after which the scheduler drops the timer.
    Engine::current().getScheduler().schedule(std::move(fn), this, 0.0f, 0, delay, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Engine::current().getScheduler().schedule(std::move(fn), this, interval, Scheduler::RepeatForever, 0.0f,
                                              key);
}

void Node::unschedule(const std::string& key) {
    Engine::current().getScheduler().unschedule(key, this);
}
void Node::unscheduleAll() {
    Engine::current().getScheduler().unscheduleAllForTarget(this);
}

// --- life in the running scene --------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added during an onEnter call enters at once
    // through addChild.
    running_ = true;
    const auto children = children_;  // an onEnter may add or remove children
    for (const auto& c : children) {
        // Checked again for each child, since an earlier call-back may have removed it or already
        // brought it in.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    // Copied for the same reason as in onEnter: an onExit may change the list while it is being
    // walked.
    const auto children = children_;
    for (const auto& c : children) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

// --- drawing ----------------------------------------------------------------------

void Node::visit(DrawQueue& queue, const Affine& parentToWorld, std::uint8_t parentOpacity) const {
    // Hiding a node hides its whole subtree, as the children are not reached.
    if (!visible_) return;
    sortChildrenIfNeeded();
    const Affine world = parentToWorld.concat(getNodeToParentTransform());
    // Adding 127 rounds to the nearest value instead of down: 100 under 130 gives 13127 / 255 =
    // 51, where plain division would give 50.
    const auto shown = static_cast<std::uint8_t>((opacity_ * parentOpacity + 127) / 255);
    // Without cascading, children start again from 255, which also cuts off the opacity of
    // ancestors further up.
    const std::uint8_t passed = cascadeOpacity_ ? shown : 255;
    auto child = children_.begin();
    // Children with negative z go into the queue before the node and so lie behind it; z 0 and
    // above follow it. This relies on children_ being sorted.
    for (; child != children_.end() && (*child)->localZ_ < 0; ++child) (*child)->visit(queue, world, passed);
    queue.items.push_back({this, world, globalZ_, shown});
    for (; child != children_.end(); ++child) (*child)->visit(queue, world, passed);
}

void Node::draw(Renderer&, const Affine&, std::uint8_t) const {}

void DrawQueue::sortByGlobalZ() {
    // The sort must be stable: items with equal global z keep the order in which visit queued
    // them.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& l, const DrawItem& r) { return l.globalZ < r.globalZ; });
}

}  // namespace engine
