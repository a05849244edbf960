#include "engine/render/progress_bar.h"

#include <algorithm>

#include "asset_lookup.h"
#include "engine/render/texture.h"
#include "quad.h"

namespace engine {

namespace {

struct Span {
    float lo, hi;
};

// The visible part of one axis, as a fraction of the picture: of length
// (1 - rate) + fraction · rate, centred on the midpoint and pushed back inside [0, 1].
Span visibleSpan(float midpoint, float rate, float fraction) {
    const float length = (1.0f - rate) + fraction * rate;
    Span s{midpoint - length / 2, midpoint + length / 2};
    if (s.lo < 0) {
        s.hi -= s.lo;
        s.lo = 0;
    }
    if (s.hi > 1) {
        s.lo -= s.hi - 1;
        s.hi = 1;
    }
    return {std::max(s.lo, 0.0f), std::min(s.hi, 1.0f)};
}

}  // namespace

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<ProgressBar> ProgressBar::create(const std::string& fileName) {
    RefPtr<ProgressBar> bar(new ProgressBar());
    bar->texture_ = findTexture(fileName);
    bar->setContentSize(bar->texture_ ? bar->texture_->getSize() : Size{});
    return bar;
}

void ProgressBar::setPercentage(float p) {
    percent_ = std::clamp(p, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const {
    if (!texture_) return;
    const float fraction = percent_ / 100.0f;
    const Span x = visibleSpan(midpoint_.x, std::clamp(rate_.x, 0.0f, 1.0f), fraction);
    const Span y = visibleSpan(midpoint_.y, std::clamp(rate_.y, 0.0f, 1.0f), fraction);
    if (x.hi <= x.lo || y.hi <= y.lo) return;
    const Size size = getContentSize();
    const Rect local{x.lo * size.width, y.lo * size.height, (x.hi - x.lo) * size.width,
                     (y.hi - y.lo) * size.height};
    // Fractions count from the bottom; texture rows from the top.
    const UvRect uv{x.lo, 1.0f - y.lo, x.hi, 1.0f - y.hi};
    Vertex quad[4];
    makeQuad(world, local, uvWithin(*texture_, uv), premultipliedColor(getColor(), opacity), quad);
    renderer.addQuad(texture_.get(), quad, Blend::Premultiplied);
}

}  // namespace engine
