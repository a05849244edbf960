#pragma once
// Frame animation: shows pictures one after the other on a Sprite target.

#include <string>
#include <vector>

#include "engine/core/action.h"

namespace engine {

class Animate : public ActionInterval {
public:
    /// `frames` are picture names; each stays for `delayPerFrame` seconds.
    static RefPtr<Animate> create(std::vector<std::string> frames, float delayPerFrame);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    std::vector<std::string> frames_;
    float delay_ = 0.1f;
    int shown_ = -1;
};

}  // namespace engine
