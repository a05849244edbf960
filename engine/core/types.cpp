/*
 * Does the arithmetic for rectangles and 2D affine transforms. Node builds on it to combine
 * transforms up the tree, to find bounding boxes and to map world points back into a node.
 */
#include "engine/core/types.h"

#include <algorithm>
#include <limits>

namespace engine {

bool Rect::containsPoint(Vec2 p) const {
    // An empty rectangle contains nothing, not even its origin; otherwise all four edges count as
    // inside.
    if (size.width <= 0.0f || size.height <= 0.0f) return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// The argument acts first, then this transform. Moving by 10 concatenated with scaling by 2 takes
// x = 1 to 12, not 22.
Affine Affine::concat(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

// All four corners are needed, because rotation or a negative scale can make any of them the
// extreme one.
Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply(r.origin), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // NaN fails every ordered comparison, so mapped points land in no rectangle instead of at
        // a plausible wrong place.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone through the inverted matrix: scale 2 with tx = 10 inverts to scale 0.5
    // with tx = -5, which takes 10 back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
