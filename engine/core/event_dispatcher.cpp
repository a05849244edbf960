#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/events.h"
#include "engine/core/node.h"

namespace engine {

RefPtr<TouchListener> TouchListener::create() {
    return RefPtr<TouchListener>(new TouchListener);
}
RefPtr<KeyListener> KeyListener::create() {
    return RefPtr<KeyListener>(new KeyListener);
}
RefPtr<GestureListener> GestureListener::create() {
    return RefPtr<GestureListener>(new GestureListener);
}

Rect growToAtLeast(const Rect& box, float least) {
    const float w = std::max(box.size.width, least), h = std::max(box.size.height, least);
    const float cx = box.origin.x + box.size.width * 0.5f, cy = box.origin.y + box.size.height * 0.5f;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

namespace {

// Front-to-back rank of every node drawn in `scene`: the reverse of the visit
// order after the stable global-z sort, exactly as the renderer draws. Nodes in
// an invisible subtree are not drawn and get no rank.
std::unordered_map<const Node*, std::size_t> rankFrontToBack(const Node& scene) {
    DrawQueue queue;
    scene.visit(queue, Affine{}, 255);
    queue.sortByGlobalZ();
    std::unordered_map<const Node*, std::size_t> rank;
    for (std::size_t i = 0; i < queue.items.size(); ++i)
        rank[queue.items[i].node] = queue.items.size() - 1 - i;
    return rank;
}

bool canReceive(const Node* node) {
    return node && node->isRunning() && node->isVisibleInTree();
}

// The listeners that may receive an event now, front to back; listeners of one
// node keep the order they were added in. A snapshot, so that handlers may add
// or remove listeners while it is delivered.
template <class L>
std::vector<RefPtr<L>> frontToBack(const std::vector<RefPtr<L>>& listeners, const Node* scene) {
    std::vector<RefPtr<L>> order;
    if (!scene) return order;
    const auto rank = rankFrontToBack(*scene);
    for (const auto& l : listeners) {
        auto it = rank.find(l->getNode());
        if (it != rank.end() && canReceive(l->getNode())) order.push_back(l);
    }
    std::stable_sort(order.begin(), order.end(), [&](const RefPtr<L>& x, const RefPtr<L>& y) {
        return rank.at(x->getNode()) < rank.at(y->getNode());
    });
    return order;
}

// How far `p` lies from `box` (0 on it or inside).
float distanceTo(const Rect& box, Vec2 p) {
    const float dx = std::max({box.getMinX() - p.x, 0.0f, p.x - box.getMaxX()});
    const float dy = std::max({box.getMinY() - p.y, 0.0f, p.y - box.getMaxY()});
    return std::hypot(dx, dy);
}

bool isEmpty(const Rect& box) {
    return box.size.width <= 0 || box.size.height <= 0;
}

bool isSmall(const Rect& box, float least) {
    return box.size.width < least || box.size.height < least;
}

}  // namespace

int pickTarget(const std::vector<Rect>& boxes, Vec2 p, TouchSource source, float least) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].containsPoint(p)) return static_cast<int>(i);
    if (source != TouchSource::Finger || least <= 0) return -1;
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& box = boxes[i];
        if (isEmpty(box) || !isSmall(box, least) || !growToAtLeast(box, least).containsPoint(p)) continue;
        const float d = distanceTo(box, p);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void EventDispatcher::addListenerWithSceneGraphPriority(const RefPtr<GestureListener>& listener, Node* node) {
    if (!listener || !node || listener->node_) return;
    listener->node_ = node;
    gestureListeners_.push_back(listener);
}

void EventDispatcher::addListenerWithSceneGraphPriority(const RefPtr<TouchListener>& listener, Node* node) {
    if (!listener || !node || listener->node_) return;
    listener->node_ = node;
    touchListeners_.push_back(listener);
}

void EventDispatcher::addListenerWithSceneGraphPriority(const RefPtr<KeyListener>& listener, Node* node) {
    if (!listener || !node || listener->node_) return;
    listener->node_ = node;
    keyListeners_.push_back(listener);
}

void EventDispatcher::removeListener(Ref* listener) {
    std::erase(claimed_, listener);
    std::erase_if(touchListeners_, [&](const RefPtr<TouchListener>& l) {
        if (l.get() != listener) return false;
        l->node_ = nullptr;
        l->claimed_ = false;
        return true;
    });
    std::erase_if(keyListeners_, [&](const RefPtr<KeyListener>& l) {
        if (l.get() != listener) return false;
        l->node_ = nullptr;
        return true;
    });
    std::erase_if(gestureListeners_, [&](const RefPtr<GestureListener>& l) {
        if (l.get() != listener) return false;
        l->node_ = nullptr;
        return true;
    });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    std::erase_if(claimed_, [&](TouchListener* l) { return l->node_ == node; });
    std::erase_if(touchListeners_, [&](const RefPtr<TouchListener>& l) {
        if (l->node_ != node) return false;
        l->node_ = nullptr;
        l->claimed_ = false;
        return true;
    });
    std::erase_if(keyListeners_, [&](const RefPtr<KeyListener>& l) {
        if (l->node_ != node) return false;
        l->node_ = nullptr;
        return true;
    });
    std::erase_if(gestureListeners_, [&](const RefPtr<GestureListener>& l) {
        if (l->node_ != node) return false;
        l->node_ = nullptr;
        return true;
    });
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch, Node* runningScene) {
    if (!enabled_) return;
    Touch t = touch;
    if (phase == TouchPhase::Began) {
        // One touch at a time: a new touch forgets who claimed the last one.
        for (auto* l : claimed_) l->claimed_ = false;
        claimed_.clear();
        const auto order = frontToBack(touchListeners_, runningScene);
        if (t.getSource() == TouchSource::Finger) t.setAimedAt(aimFinger(t.getLocation(), order));
        for (const auto& l : order) {
            // Skip listeners removed, or whose node left, during this dispatch.
            if (!l->enabled_ || !canReceive(l->node_) || !l->onTouchBegan) continue;
            RefPtr<Node> keep(l->node_);  // a handler may remove its own node
            auto began = l->onTouchBegan;
            if (!began(&t) || !l->node_) continue;
            l->claimed_ = true;
            claimed_.push_back(l.get());
            if (l->swallow_) break;
        }
        return;
    }
    std::vector<RefPtr<TouchListener>> claimed(claimed_.begin(), claimed_.end());
    for (const auto& l : claimed) {
        if (!l->claimed_ || !l->enabled_ || !canReceive(l->node_)) continue;
        const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                              : phase == TouchPhase::Ended ? l->onTouchEnded
                                                           : l->onTouchCancelled;
        if (handler) {
            RefPtr<Node> keep(l->node_);
            auto call = handler;  // the handler may remove its own listener or node
            call(&t);
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (auto* l : claimed_) l->claimed_ = false;
        claimed_.clear();
    }
}

// Front to back, the small targets whose finger-sized box holds `p` are
// candidates, until a target that holds `p` itself: an aimable one takes the
// touch as it is (nothing is aimed), a backdrop leaves only the candidates in
// front of it. The nearest candidate wins, the front-most of equals.
const TouchListener* EventDispatcher::aimFinger(Vec2 p,
                                                const std::vector<RefPtr<TouchListener>>& order) const {
    if (fingerTarget_ <= 0) return nullptr;
    const TouchListener* best = nullptr;
    float bestDistance = 0;
    for (const auto& l : order) {
        if (!l->enabled_ || !l->target) continue;
        const TouchTarget target = l->target();
        if (isEmpty(target.box)) continue;
        if (target.box.containsPoint(p)) return target.aimable ? nullptr : best;
        if (!target.aimable || !isSmall(target.box, fingerTarget_) ||
            !growToAtLeast(target.box, fingerTarget_).containsPoint(p))
            continue;
        const float d = distanceTo(target.box, p);
        if (!best || d < bestDistance) {
            best = l.get();
            bestDistance = d;
        }
    }
    return best;
}

void EventDispatcher::dispatchPinch(const PinchStep& step, Node* runningScene) {
    if (!enabled_) return;
    for (const auto& l : frontToBack(gestureListeners_, runningScene)) {
        if (!canReceive(l->node_) || !l->onPinch) continue;
        RefPtr<Node> keep(l->node_);
        auto call = l->onPinch;
        if (call(step)) return;
    }
}

void EventDispatcher::dispatchWheel(const WheelStep& step, Node* runningScene) {
    if (!enabled_) return;
    for (const auto& l : frontToBack(gestureListeners_, runningScene)) {
        if (!canReceive(l->node_) || !l->onWheel) continue;
        RefPtr<Node> keep(l->node_);
        auto call = l->onWheel;
        if (call(step)) return;
    }
}

void EventDispatcher::dispatchKeyReleased(int keyCode, Node* runningScene) {
    if (!enabled_) return;
    for (const auto& l : frontToBack(keyListeners_, runningScene)) {
        if (!canReceive(l->node_) || !l->onKeyReleased) continue;
        RefPtr<Node> keep(l->node_);
        auto call = l->onKeyReleased;
        call(keyCode);
    }
}

}  // namespace engine
