#pragma once
// Timers keyed by (target, key). A timer scheduled during frame N first
// advances in frame N+1; a one-shot of delay d fires in the frame where its
// accumulated time reaches d (tolerance 1e-6 s). Timers of targets that are
// not running hold still. Scheduling or unscheduling from inside a timer
// call-back is safe and takes effect at once for later timers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned RepeatForever = 0xffffffffu;

    /// Calls `fn` every `interval` s (0 = every frame) after an initial `delay`,
    /// `repeat` + 1 times in all (RepeatForever for no end). A null target
    /// means an engine-wide timer that never pauses. A timer's call counts as
    /// something happening on the screen (see Engine::isAtRest) unless it is
    /// `idle`: a per-frame update that says itself when it moves something.
    void schedule(Callback fn, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key, bool idle = false);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, Node* target) const;

    /// Advances every timer by one frame (called by the Engine).
    void update(float dt, std::uint64_t frame);
    /// Marks the start of frame `frame` (see ActionManager::beginFrame).
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    /// Whether the last update called a timer that is not idle.
    bool calledMoreThanIdle() const { return calledMoreThanIdle_; }

private:
    struct Timer {
        Callback fn;
        Node* target;
        std::string key;
        double interval, delay, elapsed;
        unsigned repeat, fired;
        bool useDelay;
        std::uint64_t createdFrame;
        bool removed;
        bool idle;
    };
    std::vector<Timer> timers_;
    std::uint64_t frame_ = 0;
    bool updating_ = false;
    bool calledMoreThanIdle_ = false;
    Timer* find(const std::string& key, const Node* target);
    void compact();
};

}  // namespace engine
