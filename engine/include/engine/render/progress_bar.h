#pragma once
// A progress sprite of the horizontal-bar type: shows the part of its picture
// given by the percentage, growing from the midpoint in the directions of the
// bar change rate. Midpoint (0, y) with rate (1, 0) fills from the left.

#include <string>

#include "engine/render/sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    static RefPtr<ProgressBar> create(const std::string& fileName);
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    /// 0 to 100, clamped.
    void setPercentage(float p);
    float getPercentage() const { return percent_; }
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

protected:
    ProgressBar();
    std::shared_ptr<Texture> texture_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percent_ = 0.0f;
};

}  // namespace engine
