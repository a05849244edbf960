#include "engine/render/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(std::vector<std::string> frames, float delayPerFrame) {
    RefPtr<Animate> a(new Animate());
    a->frames_ = std::move(frames);
    a->delay_ = delayPerFrame;
    a->initWithDuration(float(a->frames_.size()) * delayPerFrame);
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || frames_.empty()) return;
    // Frame k shows from k · delay on; the tolerance matches the action clock's,
    // so a frame boundary that falls on a frame step is not missed by rounding.
    // An eased clock runs past either end: the first or last picture stays.
    const double elapsed = double(t) * double(getDuration());
    const int last = int(frames_.size()) - 1;
    const int index = delay_ > 0 ? std::clamp(int(std::floor((elapsed + 1e-6) / delay_)), 0, last) : last;
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[std::size_t(index)]);
}

RefPtr<Action> Animate::clone() const {
    return create(frames_, delay_);
}

RefPtr<Action> Animate::reverse() const {
    return create(std::vector<std::string>(frames_.rbegin(), frames_.rend()), delay_);
}

}  // namespace engine
