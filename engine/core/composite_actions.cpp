// Actions built from other actions: one after the other, together, repeated.
// They work on the time since their start in double precision, so a repeat
// that runs for the life of a screen stays exact to the frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/actions.h"

namespace engine {

namespace {
RefPtr<FiniteTimeAction> asFinite(const RefPtr<Action>& a) {
    return RefPtr<FiniteTimeAction>(dynamic_cast<FiniteTimeAction*>(a.get()));
}

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

// Runs of `d` seconds finished `time` seconds in, at most `limit` (none before the start).
std::uint64_t runsFinished(double time, double d, std::uint64_t limit) {
    const double runs = std::floor((time + TimeTolerance) / d);
    if (!(runs > 0.0)) return 0;
    if (runs >= static_cast<double>(limit)) return limit;
    return static_cast<std::uint64_t>(runs);
}

// Where run `runs` starts; written so that an endless inner action (d infinite)
// starts its one run at 0 rather than at infinity times zero.
double runStart(double d, std::uint64_t runs) {
    return runs == 0 ? 0.0 : d * static_cast<double>(runs);
}
}  // namespace

// --- Sequence -----------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Sequence> s(new Sequence);
    s->actions_ = withoutNulls(std::move(actions));
    double end = 0.0;
    for (const auto& a : s->actions_) {
        end += a->getExactDuration();  // infinite from an endless step on
        s->ends_.push_back(end);
    }
    s->initWithExactDuration(end);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && started_) actions_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    followTime(static_cast<double>(t) * (ends_.empty() ? 0.0 : ends_.back()));
}
void Sequence::updateAtTime(double time) {
    advanceTo(time, true);
}
void Sequence::followTime(double time) {
    advanceTo(time, false);
}

// Ends every step `time` has passed, in order, and shows the step it is in. On
// an eased clock (`ending` false) the steps that end with the sequence are
// never ended here: the easing ends them when the sequence's own time has run.
void Sequence::advanceTo(double time, bool ending) {
    Node* const target = target_;
    const double total = ends_.empty() ? 0.0 : ends_.back();
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction& step = *actions_[current_];
        if (!started_) {
            step.startWithTarget(target);
            started_ = true;
        }
        const bool endsWithSequence = hasReached(ends_[current_], total);
        if (!hasReached(time, ends_[current_]) || (!ending && endsWithSequence)) {
            // Before the first step an eased clock extrapolates it; behind a later
            // one (the curve swung back over a step already ended) it holds.
            const double local = current_ == 0 ? time : std::max(time - ends_[current_ - 1], 0.0);
            if (ending) {
                step.updateAtTime(local);
            } else {
                step.followTime(local);
            }
            return;
        }
        step.updateAtTime(step.getExactDuration());
        if (!started_ || target_ != target) return;  // stopped or restarted from inside
        step.stop();
        started_ = false;
        ++current_;
    }
}

bool Sequence::isIdleNow() const {
    return idle_ || (started_ && current_ < actions_.size() && actions_[current_]->isIdleNow());
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : actions_) copies.push_back(asFinite(a->clone()));
    return create(std::move(copies));
}

RefPtr<Action> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        reversed.push_back(asFinite((*it)->reverse()));
    return create(std::move(reversed));
}

// --- Spawn --------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Spawn> s(new Spawn);
    s->actions_ = withoutNulls(std::move(actions));
    double longest = 0.0;
    for (const auto& a : s->actions_) longest = std::max(longest, a->getExactDuration());
    s->initWithExactDuration(longest);
    s->stopped_.assign(s->actions_.size(), true);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
    stopped_.assign(actions_.size(), false);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!stopped_[i]) {
            stopped_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    followTime(static_cast<double>(t) * duration_);
}
void Spawn::updateAtTime(double time) {
    advanceTo(time, true);
}
void Spawn::followTime(double time) {
    advanceTo(time, false);
}

// A shorter part ends when `time` reaches its end; on an eased clock (`ending`
// false) the longest parts follow past the end and are left for the easing to end.
void Spawn::advanceTo(double time, bool ending) {
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (stopped_[i]) continue;
        FiniteTimeAction& part = *actions_[i];
        const double d = part.getExactDuration();
        const bool shorter = !hasReached(d, duration_);
        if (!hasReached(time, d) || (!ending && !shorter)) {
            if (ending) {
                part.updateAtTime(time);
            } else {
                part.followTime(time);
            }
            continue;
        }
        part.updateAtTime(d);
        if (!stopped_[i]) {
            stopped_[i] = true;  // a shorter part stops at its own end, not the group's
            part.stop();
        }
    }
}

bool Spawn::isIdleNow() const {
    return idle_ || (!actions_.empty() && std::all_of(actions_.begin(), actions_.end(),
                                                      [](const auto& a) { return a->isIdleNow(); }));
}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : actions_) copies.push_back(asFinite(a->clone()));
    return create(std::move(copies));
}

RefPtr<Action> Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (const auto& a : actions_) reversed.push_back(asFinite(a->reverse()));
    return create(std::move(reversed));
}

// --- Repeat -------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> inner, unsigned times) {
    if (!inner) return nullptr;
    const double d = inner->getExactDuration();
    if (d <= 0.0 && times > MaxInstantRuns) {
        throw std::invalid_argument(
            "Repeat: " + std::to_string(times) +
            " runs of an action that takes no time would all fall in one frame (at most " +
            std::to_string(MaxInstantRuns) + "; use a RepeatForever or a timed action)");
    }
    RefPtr<Repeat> r(new Repeat);
    r->initWithExactDuration(times == 0 ? 0.0 : d * times);
    r->inner_ = std::move(inner);
    r->times_ = times;
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (total_ < times_) inner_->stop();
    total_ = times_;
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    return total_ >= times_;
}

void Repeat::update(float t) {
    followTime(static_cast<double>(t) * inner_->getExactDuration() * times_);
}
void Repeat::updateAtTime(double time) {
    advanceTo(time, true);
}
void Repeat::followTime(double time) {
    advanceTo(time, false);
}

// Ends the runs `time` has passed and shows the run it is in. Runs that take no
// time all fall on the frame that reaches the repeat. On an eased clock
// (`ending` false) the last run is never ended here: that is the repeat's end.
void Repeat::advanceTo(double time, bool ending) {
    if (times_ == 0) return;
    const double d = inner_->getExactDuration();
    std::uint64_t due = 0;
    if (d > 0.0) {
        due = runsFinished(time, d, ending ? times_ : times_ - 1);
    } else if (ending) {
        due = times_;
    }
    Node* const target = target_;
    while (total_ < due && target_ == target && target) {
        inner_->updateAtTime(d);
        if (target_ != target || total_ >= times_) return;  // stopped from inside
        inner_->stop();
        ++total_;
        if (total_ < times_) inner_->startWithTarget(target);  // each run starts afresh
    }
    if (!target_ || total_ >= times_ || d <= 0.0) return;
    // Behind the current run's start (an eased curve swinging back) it holds.
    const double local = total_ == 0 ? time : std::max(time - runStart(d, total_), 0.0);
    if (ending) {
        inner_->updateAtTime(local);
    } else {
        inner_->followTime(local);
    }
}

bool Repeat::isIdleNow() const {
    return idle_ || inner_->isIdleNow();
}

RefPtr<Action> Repeat::clone() const {
    return create(asFinite(inner_->clone()), times_);
}
RefPtr<Action> Repeat::reverse() const {
    return create(asFinite(inner_->reverse()), times_);
}

// --- RepeatForever ------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> inner) {
    if (!inner) return nullptr;
    RefPtr<RepeatForever> r(new RepeatForever);
    r->initWithDuration(std::numeric_limits<float>::infinity());
    r->inner_ = std::move(inner);
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    runs_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::updateAtTime(double time) {
    const double d = inner_->getExactDuration();
    // A zero-length inner action runs once a frame: for ever cannot fit in one.
    const std::uint64_t due =
        d <= 0.0 ? runs_ + 1 : runsFinished(time, d, std::numeric_limits<std::uint64_t>::max());
    Node* const target = target_;
    while (runs_ < due && target_ == target && target) {
        inner_->updateAtTime(d);
        if (target_ != target) return;  // stopped from inside
        inner_->stop();
        ++runs_;
        inner_->startWithTarget(target);
    }
    if (target_ && d > 0.0) inner_->updateAtTime(time - runStart(d, runs_));
}

bool RepeatForever::isIdleNow() const {
    return idle_ || inner_->isIdleNow();
}

RefPtr<Action> RepeatForever::clone() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->clone().get())));
}
RefPtr<Action> RepeatForever::reverse() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->reverse().get())));
}

RefPtr<Sequence> seq(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return Sequence::create(std::move(actions));
}
RefPtr<Spawn> spawn(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return Spawn::create(std::move(actions));
}

}  // namespace engine
