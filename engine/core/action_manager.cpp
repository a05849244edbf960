#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

void ActionManager::addAction(const RefPtr<Action>& action, Node* target) {
    if (!action || !target) return;
    action->startWithTarget(target);
    // The frame stamp holds back the first step: an action added during frame 7 is stepped from
    // frame 8 on.
    entries_.push_back({action, target, frame_, false});
}

void ActionManager::compact() {
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            e.removed = true;
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : entries_) {
        if (e.target == target) e.removed = true;
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            break;
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::update(float dt, std::uint64_t frame) {
    frame_ = frame;
    updating_ = true;
    movedMoreThanIdle_ = false;
    // Index loop: call-backs may append entries (which wait for the next frame).
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].addedFrame >= frame) continue;
        if (!entries_[i].target->isRunning()) continue;
        // Both stay alive through the step even if a call-back removes the node
        // or stops the action.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target(entries_[i].target);
        if (!action->isIdleNow()) movedMoreThanIdle_ = true;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    compact();
    if (holdsMoreThanIdle()) movedMoreThanIdle_ = true;
}

// An action added this frame moves from the next one on: it counts now, so the
// frame that started it is shown as it is.
bool ActionManager::holdsMoreThanIdle() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.removed && e.target->isRunning() && !e.action->isIdleNow();
    });
}

}  // namespace engine
