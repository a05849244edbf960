#include "engine/core/frame_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace engine {

// For the failure messages (found by argument lookup, so in the types' namespace).
static void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
static std::ostream& operator<<(std::ostream& os, Size s) {
    return os << s.width << " x " << s.height;
}
static std::ostream& operator<<(std::ostream& os, Vec2 p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

namespace {

constexpr Size kFrame{1024, 768};

TEST(FrameFit, TheViewportIsTheFrameScaledToFitAndCentred) {
    const struct {
        Size window, frame;
        PixelRect viewport;
    } cases[] = {
        {{1024, 768}, kFrame, {0, 0, 1024, 768}},     // the start-up window
        {{2048, 1536}, kFrame, {0, 0, 2048, 1536}},   // same shape, twice the size
        {{512, 384}, kFrame, {0, 0, 512, 384}},       // same shape, half the size
        {{1600, 768}, kFrame, {288, 0, 1024, 768}},   // wider: bars left and right
        {{1024, 1000}, kFrame, {0, 116, 1024, 768}},  // taller: bars top and bottom
        {{1280, 720}, kFrame, {160, 0, 960, 720}},    // a 16:9 screen, scale 0.9375
        {{800, 400}, kFrame, {133, 0, 533, 400}},  // scale 0.5208…: 533.3 rounds down, the odd pixel right
        {{801, 601}, kFrame, {0, 0, 801, 601}},    // off by a rounding: no bar a pixel wide
        {{1024, 768}, {1000, 1000}, {128, 0, 768, 768}},  // a square frame in a 4:3 window
        {{0, 0}, kFrame, {0, 0, 0, 0}},                   // a window with no pixels
        {{1024, 768}, {0, 768}, {0, 0, 0, 0}},            // a frame with no area
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameFit(c.window, c.frame).getViewport(), c.viewport) << c.frame << " in " << c.window;
}

TEST(FrameFit, AWindowPointMapsToTheFramePointShownThereOrToNothingOnABar) {
    const struct {
        Size window;
        Vec2 click;
        std::optional<Vec2> frame;
    } cases[] = {
        // Same shape: the whole window is the picture.
        {{2048, 1536}, {0, 0}, Vec2{0, 0}},
        {{2048, 1536}, {1024, 768}, Vec2{512, 384}},
        {{2048, 1536}, {2047, 1535}, Vec2{1023.5f, 767.5f}},
        // Wider, bars 288 pixels wide at the left and right.
        {{1600, 768}, {800, 384}, Vec2{512, 384}},
        {{1600, 768}, {288, 0}, Vec2{0, 0}},          // the picture's top-left corner
        {{1600, 768}, {1311, 767}, Vec2{1023, 767}},  // its bottom-right pixel
        {{1600, 768}, {287.5f, 384}, std::nullopt},   // the left bar's last half pixel
        {{1600, 768}, {100, 384}, std::nullopt},      // the left bar
        {{1600, 768}, {1312, 384}, std::nullopt},     // the right bar's first pixel
        {{1600, 768}, {1599, 767}, std::nullopt},     // the window's bottom-right corner
        {{1600, 768}, {0, 0}, std::nullopt},          // the window's top-left corner
        // Taller, bars 116 pixels high at the top and bottom.
        {{1024, 1000}, {512, 500}, Vec2{512, 384}},
        {{1024, 1000}, {0, 116}, Vec2{0, 0}},
        {{1024, 1000}, {1023, 883}, Vec2{1023, 767}},
        {{1024, 1000}, {512, 115}, std::nullopt},  // the top bar
        {{1024, 1000}, {512, 884}, std::nullopt},  // the bottom bar
        // A non-integer scale: 1280 × 720 shows the frame at 0.9375.
        {{1280, 720}, {640, 360}, Vec2{512, 384}},
        {{1280, 720}, {160, 0}, Vec2{0, 0}},
        {{1280, 720}, {250, 90}, Vec2{96, 96}},
        {{1280, 720}, {159, 360}, std::nullopt},
        {{1280, 720}, {1120, 360}, std::nullopt},
        // 800 × 400: the viewport is 533 pixels for 1024, its middle half a pixel left of the window's.
        {{800, 400}, {399.5f, 200}, Vec2{512, 384}},
        {{800, 400}, {133, 0}, Vec2{0, 0}},
        {{800, 400}, {132, 200}, std::nullopt},
        {{800, 400}, {666, 200}, std::nullopt},
        // Nothing to click in a window without pixels.
        {{0, 0}, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Vec2> got = FrameFit(c.window, kFrame).mapToFrame(c.click);
        ASSERT_EQ(got.has_value(), c.frame.has_value()) << c.click << " in " << c.window;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.frame->x, 1e-3f) << c.click << " in " << c.window;
        EXPECT_NEAR(got->y, c.frame->y, 1e-3f) << c.click << " in " << c.window;
    }
}

TEST(FrameFit, APointOnABarIsPulledOntoTheFramesNearestEdge) {
    const struct {
        Size window;
        Vec2 point, frame;
    } cases[] = {
        {{1600, 768}, {800, 384}, {512, 384}},    // inside: as mapToFrame
        {{1600, 768}, {100, 384}, {0, 384}},      // the left bar: the left edge
        {{1600, 768}, {1500, 192}, {1024, 192}},  // the right bar: the right edge
        {{1600, 768}, {1312, 0}, {1024, 0}},      // the right bar's first pixel: the top-right corner
        {{1600, 768}, {-50, -20}, {0, 0}},        // beyond the window's corner (a captured drag)
        {{1600, 768}, {2000, 900}, {1024, 768}},
        {{1024, 1000}, {256, 10}, {256, 0}},     // the top bar: the top edge
        {{1024, 1000}, {256, 990}, {256, 768}},  // the bottom bar: the bottom edge
        {{1280, 720}, {1200, 720}, {1024, 768}},
        {{0, 0}, {10, 10}, {0, 0}},  // no viewport: the frame's origin
    };
    for (const auto& c : cases) {
        const Vec2 got = FrameFit(c.window, kFrame).mapToFrameClamped(c.point);
        EXPECT_NEAR(got.x, c.frame.x, 1e-3f) << c.point << " in " << c.window;
        EXPECT_NEAR(got.y, c.frame.y, 1e-3f) << c.point << " in " << c.window;
    }
}

// The picture is drawn into the viewport, so the viewport's edges must be the
// frame's edges for the mouse, in every window, and the shape must hold.
TEST(FrameFit, TheViewportAndTheMouseAgreeInEveryWindow) {
    for (int width = 40; width <= 2600; width += 37) {
        for (int height = 30; height <= 1700; height += 29) {
            const Size window{float(width), float(height)};
            const FrameFit fit(window, kFrame);
            const PixelRect v = fit.getViewport();
            SCOPED_TRACE(::testing::Message() << "window " << window);
            // Inside the window, centred (the odd pixel on the right or bottom), filling one axis.
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_TRUE(v.width == width || v.height == height);
            ASSERT_LE(width - v.width - 2 * v.x, 1);
            ASSERT_LE(height - v.height - 2 * v.y, 1);
            ASSERT_GE(width - v.width - 2 * v.x, 0);
            ASSERT_GE(height - v.height - 2 * v.y, 0);
            // The frame's shape, to the rounding of a pixel.
            ASSERT_NEAR(v.width * kFrame.height / kFrame.width, v.height, 1.0f);

            const auto first = fit.mapToFrame({float(v.x), float(v.y)});
            ASSERT_TRUE(first.has_value());
            EXPECT_EQ(*first, (Vec2{0, 0}));
            const auto last = fit.mapToFrame({float(v.x + v.width) - 0.01f, float(v.y + v.height) - 0.01f});
            ASSERT_TRUE(last.has_value());
            EXPECT_NEAR(last->x, kFrame.width, kFrame.width / float(v.width));
            EXPECT_NEAR(last->y, kFrame.height, kFrame.height / float(v.height));
            EXPECT_FALSE(fit.mapToFrame({float(v.x) - 0.01f, float(v.y)}));
            EXPECT_FALSE(fit.mapToFrame({float(v.x), float(v.y) - 0.01f}));
            EXPECT_FALSE(fit.mapToFrame({float(v.x + v.width), float(v.y)}));
            EXPECT_FALSE(fit.mapToFrame({float(v.x), float(v.y + v.height)}));
            EXPECT_EQ(fit.mapToFrameClamped({float(width), float(height)}),
                      (Vec2{kFrame.width, kFrame.height}));
        }
    }
}

}  // namespace
}  // namespace engine
