// The arithmetic behind the renderer's shortcuts, with no GL: which quads draw
// nothing, which hide the whole frame, when solid rectangles side by side hide
// every pixel, and how much of a quad lands inside the viewport.

#include "coverage_geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A quad's corners as queued (bottom-left, bottom-right, top-left, top-right).
struct Quad {
    Vertex v[4];
};

// Only the positions differ between quads; the remaining vertex fields are the same for all, since
// these tests are about geometry.
Quad corners(Vec2 bottomLeft, Vec2 bottomRight, Vec2 topLeft, Vec2 topRight) {
    Quad q{};
    const Vec2 at[4] = {bottomLeft, bottomRight, topLeft, topRight};
    for (int i = 0; i < 4; ++i) q.v[i] = {at[i].x, at[i].y, 0, 0, 255, 255, 255, 255};
    return q;
}

// The edges are not sorted: passing left greater than right gives a mirrored quad, which one of
// the coverage cases relies on.
Quad upright(float left, float bottom, float right, float top) {
    return corners({left, bottom}, {right, bottom}, {left, top}, {right, top});
}

// A square turned a quarter of the way round, its corners on the box's edges.
Quad diamond(float cx, float cy, float r) {
    return corners({cx, cy - r}, {cx + r, cy}, {cx - r, cy}, {cx, cy + r});
}

// The frame spans x 0..100 and y 0..60; the cases below are placed against these edges.
const Size kDesign{100, 60};

TEST(CoverageGeometry, QuadsOfNoAreaOrWhollyOutsideTheFrameDrawNothing) {
    struct Case {
        const char* what;
        Quad quad;
        bool withFrame;
        bool nothing;
    };
    // Sharing an edge is not enough to draw: a quad starting at x 100 is outside, one starting at
    // 99 is not. The quad overhanging every edge has no corner inside the frame yet draws, so
    // testing corners alone would fail. The diamond's centre is at x -9, but its right corner
    // reaches x 1.
    const Case cases[] = {
        {"inside", upright(10, 10, 20, 20), true, false},
        {"scaled to nothing", upright(15, 15, 15, 15), true, true},
        {"flat", upright(10, 10, 30, 10), true, true},
        {"parked far off", upright(10000, 10000, 10010, 10010), true, true},
        {"touching the right edge from outside", upright(100, 10, 110, 20), true, true},
        {"touching the top edge from outside", upright(10, 60, 20, 70), true, true},
        {"touching the left edge from outside", upright(-10, 10, 0, 20), true, true},
        {"one unit inside the right edge", upright(99, 10, 109, 20), true, false},
        {"overhanging every edge", upright(-50, -50, 150, 150), true, false},
        {"turned, its corner inside", diamond(-9, 30, 10), true, false},
        {"far off, with no frame to be outside of", upright(10000, 10000, 10010, 10010), false, false},
        {"scaled to nothing, with no frame", upright(15, 15, 15, 15), false, true},
    };
    for (const Case& c : cases) {
        // Without a frame a null pointer goes in, and then only a lack of area can make a quad
        // draw nothing.
        EXPECT_EQ(drawsNothing(c.quad.v, c.withFrame ? &kDesign : nullptr), c.nothing) << c.what;
    }
}

TEST(CoverageGeometry, OnlyAnUprightQuadReachingEveryEdgeCoversTheFrame) {
    struct Case {
        const char* what;
        Quad quad;
        bool upright, covers;
    };
    // The turned quad does contain the frame: the farthest frame corner is 50 + 30 = 80 from its
    // centre, counted along the axes, against a reach of 200. It is still refused, because only
    // upright quads qualify. The sheared one leaves a gap at the top left, where its side leans
    // from x 0 to x 10.
    const Case cases[] = {
        {"exactly the frame", upright(0, 0, 100, 60), true, true},
        {"larger than the frame", upright(-5, -5, 105, 65), true, true},
        {"mirrored (right before left)", upright(100, 0, 0, 60), true, true},
        {"one unit short at the top", upright(0, 0, 100, 59), true, false},
        {"one unit short on the left", upright(1, 0, 100, 60), true, false},
        {"turned, though larger", diamond(50, 30, 200), false, false},
        {"sheared", corners({0, 0}, {100, 0}, {10, 60}, {110, 60}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUpright(c.quad.v), c.upright) << c.what;
        EXPECT_EQ(coversDesign(c.quad.v, kDesign), c.covers) << c.what;
    }
}

TEST(CoverageGeometry, RectanglesCoverASurfaceOnlyWhenTheyHoldEveryPixelCentre) {
    using Rects = std::vector<std::array<double, 4>>;  // left, bottom, right, top
    struct Case {
        const char* what;
        Rects rects;
        bool covers;
    };
    // The surface is 10 x 8 pixels, with centres from 0.5 to 9.5 across and 0.5 to 7.5 up. Edges
    // at -0.4 and 9.6 hold the first and last centres, so the sliver beyond 9.6 does not matter; a
    // left edge at 0.6 misses the first column. The strip up to 0.4 stops short of the bottom
    // row's centre and the next rectangle starts at 1, so that row stays open.
    const Case cases[] = {
        {"nothing", {}, false},
        {"one rectangle, the whole surface", {{0, 0, 10, 8}}, true},
        {"a wall above a floor", {{0, 3, 10, 8}, {0, 0, 10, 3}}, true},
        {"side by side, overlapping", {{0, 0, 6, 8}, {4, 0, 10, 8}}, true},
        {"a column left open between them", {{0, 0, 4, 8}, {5, 0, 10, 8}}, false},
        {"the top row left open", {{0, 0, 10, 7}}, false},
        {"edges just past the centres of the last pixels", {{-0.4, -0.4, 9.6, 7.6}}, true},
        {"edges just short of the centres of the last pixels", {{0.6, 0, 10, 8}}, false},
        {"a strip too thin to hold a centre, then the rest", {{0, 0, 10, 0.4}, {0, 1, 10, 8}}, false},
        {"four quarters", {{0, 0, 5, 4}, {5, 0, 10, 4}, {0, 4, 5, 8}, {5, 4, 10, 8}}, true},
        {"three quarters", {{0, 0, 5, 4}, {5, 0, 10, 4}, {0, 4, 5, 8}}, false},
        {"larger than the surface", {{-20, -20, 40, 40}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(rectanglesCoverSurface(c.rects, 10, 8), c.covers) << c.what;
}

TEST(CoverageGeometry, TheAreaInsideABoxIsThePolygonClippedToIt) {
    const PixelRect box{10, 20, 100, 50};  // x 10..110, y 20..70
    struct Case {
        const char* what;
        std::vector<Point> poly;
        double area;
    };
    // Worked areas: over the left edge, x 10..20 by y 30..40 remains, 10 x 10 = 100. The polygon
    // holding the box gives the box itself, 100 x 50 = 5000. The diamond has an area of 2 x 20 x
    // 20 = 800 and the top edge at y 70 passes through its middle, leaving 400. Reversing the
    // winding must not turn the area negative, and an empty polygon gives 0.
    const Case cases[] = {
        {"wholly inside", {{20, 30}, {40, 30}, {40, 40}, {20, 40}}, 200},
        {"half over the left edge", {{0, 30}, {20, 30}, {20, 40}, {0, 40}}, 100},
        {"over the bottom left corner", {{0, 10}, {20, 10}, {20, 30}, {0, 30}}, 100},
        {"holding the whole box", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 5000},
        {"wholly outside", {{200, 200}, {210, 200}, {210, 210}, {200, 210}}, 0},
        {"a diamond cut by the top edge", {{60, 50}, {80, 70}, {60, 90}, {40, 70}}, 400},
        {"wound the other way round", {{20, 40}, {40, 40}, {40, 30}, {20, 30}}, 200},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(areaInside(c.poly, box), c.area) << c.what;
}

}  // namespace
}  // namespace engine
