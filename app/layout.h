#pragma once
// The layout rule that maps the 1024 × 768 design frame onto the window the
// engine reports at the moment of the call. After start-up the window is the
// design frame itself, so sx = sy = 1; the rule is applied anyway so that any
// other size stretches the layout proportionally.

#include "app/design_point.h"
#include "engine/core/types.h"

struct Layout {
    float W = 0, H = 0;    // the window size
    float sx = 1, sy = 1;  // the layout factors

    /// The factors for a window of `window` size.
    static Layout forWindow(engine::Size window);
    /// The factors for the engine's window size now.
    static Layout current();

    /// A design position times (sx, sy). The products are taken in double
    /// precision and stored as 32-bit floats, so 566.99 lands where the art expects.
    engine::Vec2 place(double x, double y) const;
    engine::Vec2 place(DesignPoint p) const { return place(p.x, p.y); }
    float x(double designX) const;
    float y(double designY) const;
    /// The centre of the window, where full-screen backgrounds go.
    engine::Vec2 centre() const { return {W * 0.5f, H * 0.5f}; }
    /// The scale of a node drawn at design size: (sx, sy).
    engine::Vec2 scale() const { return {sx, sy}; }
};
