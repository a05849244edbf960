#include "engine/core/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/action.h"
#include "engine/core/node.h"

namespace engine {

// Marked timers are skipped, so a key replaced during an update finds its new timer, not the old
// one.
Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) {
    for (auto& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) return &t;
    }
    return nullptr;
}

void Scheduler::compact() {
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::schedule(Callback fn, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool idle) {
    if (Timer* old = find(key, target)) old->removed = true;
    timers_.push_back({std::move(fn), target, key, std::max(0.0, double{interval}),
                       std::max(0.0, double{delay}), 0.0, repeat, 0, delay > 0.0f, frame_, false, idle});
    compact();
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (Timer* t = find(key, target)) t->removed = true;
    compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& t : timers_) {
        if (t.target == target) t.removed = true;
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::update(float dt, std::uint64_t frame) {
    frame_ = frame;
    updating_ = true;
    calledMoreThanIdle_ = false;
    // Index loop: call-backs may add timers (they wait for the next frame).
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = &timers_[i];
        if (t->removed || t->createdFrame >= frame) continue;
        if (t->target && !t->target->isRunning()) continue;
        t->elapsed += dt;
        const double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed < due - TimeTolerance) continue;
        // Keep the remainder so that an interval stays on its grid; at most one call a frame.
        const float passed = static_cast<float>(t->elapsed);
        t->elapsed = std::max(0.0, t->elapsed - due);
        if (t->interval <= 0.0 || t->elapsed >= t->interval) t->elapsed = 0.0;
        t->useDelay = false;
        ++t->fired;
        if (t->repeat != RepeatForever && t->fired > t->repeat) t->removed = true;
        if (!t->idle) calledMoreThanIdle_ = true;
        // Copies: the call-back may reschedule this key or remove its own node.
        Callback fn = t->fn;
        RefPtr<Node> keep(t->target);
        fn(passed);
    }
    updating_ = false;
    compact();
}

}  // namespace engine
