#include <algorithm>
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

}  // namespace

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
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch, Node* runningScene) {
    if (!enabled_) return;
    Touch t = touch;
    if (phase == TouchPhase::Began) {
        // One touch at a time: a new touch forgets who claimed the last one.
        for (auto* l : claimed_) l->claimed_ = false;
        claimed_.clear();
        for (const auto& l : frontToBack(touchListeners_, runningScene)) {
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
