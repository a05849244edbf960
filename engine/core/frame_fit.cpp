/*
 * Fits a frame into a window at the largest uniform scale that still shows all of it, centred, and
 * turns window points back into frame coordinates. The constructor works out the viewport once.
 * Both mapping calls read it and share mapInside, and differ only in how they treat points outside
 * the picture.
 */
#include "engine/core/frame_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool hasArea(Size s) {
    return s.width > 0.0f && s.height > 0.0f;
}

}  // namespace

FrameFit::FrameFit(Size window, Size frame) : frame_(frame) {
    // Leaving early also keeps a zero frame size out of the divisions below.
    if (!hasArea(window) || !hasArea(frame)) return;
    const auto windowWidth = static_cast<int>(std::lround(window.width));
    const auto windowHeight = static_cast<int>(std::lround(window.height));
    const double scale = std::min(double(window.width) / frame.width, double(window.height) / frame.height);
    // Whole pixels, so the picture's edges fall on pixel edges; the axis that
    // fills the window fills it exactly, whatever the rounding.
    const int width = std::min(static_cast<int>(std::lround(frame.width * scale)), windowWidth);
    const int height = std::min(static_cast<int>(std::lround(frame.height * scale)), windowHeight);
    // A 1000 by 600 window and a 400 by 300 frame give scale min(2.5, 2) = 2, so the viewport is
    // 800 by 600 at (100, 0).
    viewport_ = {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

std::optional<Vec2> FrameFit::mapToFrame(Vec2 p) const {
    const PixelRect& v = viewport_;
    // Far edges are excluded: a viewport 800 wide at x = 100 accepts 100 up to just below 900.
    const bool inside =
        p.x >= float(v.x) && p.x < float(v.x + v.width) && p.y >= float(v.y) && p.y < float(v.y + v.height);
    if (!inside) return std::nullopt;
    return mapInside(p);
}

Vec2 FrameFit::mapToFrameClamped(Vec2 p) const {
    const PixelRect& v = viewport_;
    if (v.width <= 0 || v.height <= 0) return {};
    // Here the far edge is allowed, so the result can equal the full frame width or height.
    return mapInside({std::clamp(p.x, float(v.x), float(v.x + v.width)),
                      std::clamp(p.y, float(v.y), float(v.y + v.height))});
}

Vec2 FrameFit::mapInside(Vec2 p) const {
    const PixelRect& v = viewport_;
    return {(p.x - float(v.x)) * frame_.width / float(v.width),
            (p.y - float(v.y)) * frame_.height / float(v.height)};
}

}  // namespace engine
