// Actions built from other actions: one after the other, together, repeated.
// They work on the time since their start in double precision, so a repeat
// that runs for the life of a screen stays exact to the frame.
#include <algorithm>
#include <cmath>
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

bool reached(double time, double end) { return time >= end - TimeTolerance; }
}  // namespace

// --- Sequence -----------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Sequence> s(new Sequence);
    s->actions_ = withoutNulls(std::move(actions));
    double end = 0.0;
    for (const auto& a : s->actions_) {
        end += a->getDuration();
        s->ends_.push_back(end);
    }
    s->initWithDuration(static_cast<float>(end));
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
    const double total = ends_.empty() ? 0.0 : ends_.back();
    updateAtTime(t >= 1.0f ? total : t * total);
}

void Sequence::updateAtTime(double time) {
    Node* const target = target_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction& step = *actions_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        if (!started_) {
            step.startWithTarget(target);
            started_ = true;
        }
        if (!reached(time, ends_[current_])) {
            step.updateAtTime(time - begin);
            return;
        }
        step.updateAtTime(step.getDuration());
        if (!started_ || target_ != target) return;  // stopped or restarted from inside
        step.stop();
        started_ = false;
        ++current_;
    }
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : actions_) copies.push_back(asFinite(a->clone()));
    return create(std::move(copies));
}

RefPtr<Action> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) reversed.push_back(asFinite((*it)->reverse()));
    return create(std::move(reversed));
}

// --- Spawn --------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Spawn> s(new Spawn);
    s->actions_ = withoutNulls(std::move(actions));
    float longest = 0.0f;
    for (const auto& a : s->actions_) longest = std::max(longest, a->getDuration());
    s->initWithDuration(longest);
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

void Spawn::update(float t) { updateAtTime(t >= 1.0f ? duration_ : t * duration_); }

void Spawn::updateAtTime(double time) {
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (stopped_[i]) continue;
        FiniteTimeAction& part = *actions_[i];
        const bool ends = reached(time, part.getDuration());
        part.updateAtTime(ends ? part.getDuration() : time);
        if (ends && !stopped_[i]) {
            stopped_[i] = true;  // a shorter part stops at its own end, not the group's
            part.stop();
        }
    }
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
    RefPtr<Repeat> r(new Repeat);
    r->initWithDuration(static_cast<float>(static_cast<double>(inner->getDuration()) * times));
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

bool Repeat::isDone() const { return total_ >= times_; }

void Repeat::update(float t) {
    const double total = static_cast<double>(inner_->getDuration()) * times_;
    updateAtTime(t >= 1.0f ? total : t * total);
}

void Repeat::updateAtTime(double time) {
    const double d = inner_->getDuration();
    // A zero-length inner action runs once a frame, so a long count cannot hang a frame.
    const unsigned due = d <= 0.0 ? total_ + 1
                                  : static_cast<unsigned>(std::min<double>(times_, std::floor((time + TimeTolerance) / d)));
    Node* const target = target_;
    while (total_ < due && total_ < times_ && target_ == target && target) {
        inner_->updateAtTime(d);
        inner_->stop();
        ++total_;
        if (total_ < times_) inner_->startWithTarget(target);  // each run starts afresh
    }
    if (target_ && total_ < times_ && d > 0.0) inner_->updateAtTime(time - d * total_);
}

RefPtr<Action> Repeat::clone() const { return create(asFinite(inner_->clone()), times_); }
RefPtr<Action> Repeat::reverse() const { return create(asFinite(inner_->reverse()), times_); }

// --- RepeatForever ------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> inner) {
    if (!inner) return nullptr;
    RefPtr<RepeatForever> r(new RepeatForever);
    r->initWithDuration(inner->getDuration());
    r->inner_ = std::move(inner);
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    runs_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    const double d = inner_->getDuration();
    Node* const target = target_;
    const std::uint64_t due =
        d <= 0.0 ? runs_ + 1 : static_cast<std::uint64_t>(std::floor((elapsed_ + TimeTolerance) / d));
    while (runs_ < due && target_ == target && target) {
        inner_->updateAtTime(d);
        inner_->stop();
        ++runs_;
        inner_->startWithTarget(target);
    }
    if (target_ && d > 0.0) inner_->updateAtTime(elapsed_ - d * static_cast<double>(runs_));
}

RefPtr<Action> RepeatForever::clone() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->clone().get())));
}
RefPtr<Action> RepeatForever::reverse() const {
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(inner_->reverse().get())));
}

RefPtr<Sequence> seq(std::vector<RefPtr<FiniteTimeAction>> actions) { return Sequence::create(std::move(actions)); }
RefPtr<Spawn> spawn(std::vector<RefPtr<FiniteTimeAction>> actions) { return Spawn::create(std::move(actions)); }

}  // namespace engine
