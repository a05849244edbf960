#pragma once
// Runs every node's actions once a frame. Actions added during frame N first
// advance in frame N+1. Actions of targets that are not running hold still.
// Starting or stopping actions from a call-back during the update is safe.

#include <cstdint>
#include <vector>

#include "engine/core/action.h"

namespace engine {

class ActionManager {
public:
    void addAction(const RefPtr<Action>& action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    /// Marks the start of frame `frame`: actions added from now on first advance
    /// in the frame after it (the Engine calls this before anything else runs).
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    void update(float dt, std::uint64_t frame);
    /// Whether the last update moved anything but idle animations: it stepped
    /// an action that was not idle then, or left one waiting that is not.
    bool movedMoreThanIdle() const { return movedMoreThanIdle_; }

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        std::uint64_t addedFrame;
        bool removed;
    };
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    bool updating_ = false;  // entries are only marked removed while updating
    bool movedMoreThanIdle_ = false;
    bool holdsMoreThanIdle() const;
    void compact();
};

}  // namespace engine
