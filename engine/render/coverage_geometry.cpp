/*
 * Decides from corner positions alone what a shape shows or hides. Single quads are judged in
 * design units, while rectanglesCoverSurface works on whole pixel rows and columns and areaInside
 * on exact areas. No state is kept between calls. coversDesign relies on isUpright first, because
 * the least and greatest corner values describe a quad exactly only when its edges lie along the
 * axes.
 */
#include "coverage_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

struct PixelSpan {
    int first, last;  // inclusive; empty when last < first
};

// The pixel centres (k + 0.5) strictly inside [from, to], with a margin for rounding.
PixelSpan centresWithin(double from, double to) {
    // From 0 to 10 gives 0 to 9. The margin leaves out a centre lying on the edge: from 0.5 starts
    // at 1. A sliver from 3.2 to 3.4 gives first 3, last 2, which is empty.
    return {int(std::ceil(from - 0.5 + 1e-3)), int(std::floor(to - 0.5 - 1e-3))};
}

}  // namespace

bool drawsNothing(const Vertex (&q)[4], const Size* design) {
    // Twice the signed area of the triangle of the first three corners, which for a parallelogram
    // is the whole area. A mirrored quad comes out negative, not zero, and so still counts as
    // drawing.
    const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
    if (area == 0.0f) return true;
    if (!design) return false;
    float left = q[0].x, right = q[0].x, bottom = q[0].y, top = q[0].y;
    for (const Vertex& v : q) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    // Tests the bounding box, so a slanted quad that misses the frame while its box overlaps it is
    // still drawn.
    return right <= 0 || top <= 0 || left >= design->width || bottom >= design->height;
}

bool isUpright(const Vertex* q) {
    // Exact comparison: the slightest rotation fails. Mirrored quads pass, which is why
    // coversDesign takes min and max instead of trusting the corner order.
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x;
}

bool coversDesign(const Vertex* q, Size design) {
    if (!isUpright(q)) return false;
    const float left = std::min(q[0].x, q[1].x), right = std::max(q[0].x, q[1].x);
    const float bottom = std::min(q[0].y, q[2].y), top = std::max(q[0].y, q[2].y);
    return left <= 0 && bottom <= 0 && right >= design.width && top >= design.height;
}

// Row band by row band, the rectangles' spans of columns must join up.
bool rectanglesCoverSurface(const std::vector<std::array<double, 4>>& rects, int width, int height) {
    // No rectangle starts or ends between neighbouring cuts, so the first row of a band answers
    // for all its rows.
    std::vector<int> cuts{0, height};
    std::vector<std::pair<PixelSpan, PixelSpan>> spans;  // rows, columns
    for (const auto& r : rects) {
        const PixelSpan rows = centresWithin(r[1], r[3]), columns = centresWithin(r[0], r[2]);
        if (rows.last < rows.first || columns.last < columns.first) continue;
        spans.push_back({rows, columns});
        cuts.push_back(std::clamp(rows.first, 0, height));
        cuts.push_back(std::clamp(rows.last + 1, 0, height));
    }
    std::sort(cuts.begin(), cuts.end());
    // Needed for the result: a rectangle reaching the top adds height a second time, and the pair
    // would form a band at row height, which nothing covers.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t band = 0; band + 1 < cuts.size(); ++band) {
        const int row = cuts[band];
        std::vector<PixelSpan> across;
        for (const auto& [rows, columns] : spans)
            if (rows.first <= row && row <= rows.last) across.push_back(columns);
        std::sort(across.begin(), across.end(),
                  [](const PixelSpan& a, const PixelSpan& b) { return a.first < b.first; });
        int next = 0;  // the first column not yet covered
        for (const PixelSpan& c : across) {
            // Sorted by first column, no later span can fill this gap. For width 10, 0 to 4 and 5
            // to 9 bring next to 10; with 6 to 9 instead, it stops at 5.
            if (c.first > next) break;
            next = std::max(next, c.last + 1);
        }
        if (next < width) return false;
    }
    return true;
}

// Clipped edge by edge, then measured by the shoelace formula.
double areaInside(std::vector<Point> poly, const PixelRect& box) {
    const double edges[4] = {double(box.x), double(box.y), double(box.x + box.width),
                             double(box.y + box.height)};
    for (int e = 0; e < 4 && !poly.empty(); ++e) {
        const auto inside = [&](const Point& p) {
            switch (e) {
                case 0:
                    return p.x >= edges[0];
                case 1:
                    return p.y >= edges[1];
                case 2:
                    return p.x <= edges[2];
                default:
                    return p.y <= edges[3];
            }
        };
        const auto cross = [&](const Point& a, const Point& b) {
            const bool vertical = e == 0 || e == 2;
            // Called only when a and b lie on different sides of the edge, so the divisor is never
            // zero.
            const double t = vertical ? (edges[e] - a.x) / (b.x - a.x) : (edges[e] - a.y) / (b.y - a.y);
            return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        std::vector<Point> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point& a = poly[i];
            const Point& b = poly[(i + 1) % poly.size()];
            // The corner goes in before the crossing, which keeps the points in order round the
            // polygon for the next edge and for the sum below.
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    }
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sign depends only on the winding, so either direction will do. A 2 by 3 rectangle sums
    // to 12, giving 6.
    return std::abs(twice) / 2;
}

}  // namespace engine
