// The horizontal progress bar shows the part of its picture its percentage,
// midpoint and change rate select.

#include "engine/render/progress_bar.h"

#include "render_fixture.h"

namespace engine::test {
namespace {

using ProgressBars = RenderTest;

// Columns of a 40 × 10 bar centred at (32, 32), so it spans x 12..51, y 27..36.
int litColumns(const std::vector<std::uint8_t>& px, int& first, int& last) {
    first = -1;
    last = -1;
    for (int x = 0; x < 64; ++x) {
        if (pixelAt(px, 64, x, 32).r == 0) continue;
        if (first < 0) first = x;
        last = x;
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(ProgressBars, FillsFromTheMidpointInTheDirectionOfTheRate) {
    writeSolidPng("bar.png", 40, 10, kRed);
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        int first, last;  // lit columns, -1 = none
    };
    const Case cases[] = {
        {{0, 1}, {1, 0}, 50, 12, 31},  // from the left: the left half
        {{0, 1}, {1, 0}, 0, -1, -1},        {{0, 1}, {1, 0}, 100, 12, 51},
        {{0, 1}, {1, 0}, 250, 12, 51},       // clamped
        {{1, 0}, {1, 0}, 25, 42, 51},        // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, 22, 41},  // from the middle out
    };
    for (const Case& c : cases) {
        RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
        EXPECT_EQ(bar->getContentSize(), Size(40, 10));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setPosition(32, 32);
        const std::vector<std::uint8_t> px = drawAlone(*bar);
        int first = 0, last = 0;
        litColumns(px, first, last);
        EXPECT_EQ(first, c.first) << "midpoint " << c.midpoint.x << ", " << c.percent << " %";
        EXPECT_EQ(last, c.last) << "midpoint " << c.midpoint.x << ", " << c.percent << " %";
        // The full height shows: the rate does not change y.
        if (c.first >= 0) {
            EXPECT_NE(pixelAt(px, 64, c.first, 27).r, 0);
            EXPECT_NE(pixelAt(px, 64, c.first, 36).r, 0);
            EXPECT_EQ(pixelAt(px, 64, c.first, 37).r, 0);
        }
    }
}

TEST_F(ProgressBars, ShowsTheMatchingPartOfThePicture) {
    // Left half red, right half blue: at 50 % from the left only red shows.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? kRed : kBlue);
    writePng("two.png", 8, 2, pixels);
    RefPtr<ProgressBar> bar = ProgressBar::create("two.png");
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(75);
    bar->setPosition(8, 8);  // x 4..11
    const std::vector<std::uint8_t> px = drawAlone(*bar);
    EXPECT_EQ(pixelAt(px, 64, 4, 7), kRed);
    EXPECT_EQ(pixelAt(px, 64, 7, 7), kRed);
    EXPECT_EQ(pixelAt(px, 64, 8, 7), kBlue);
    EXPECT_EQ(pixelAt(px, 64, 9, 7), kBlue);
    EXPECT_EQ(pixelAt(px, 64, 10, 7), kClear);
    EXPECT_EQ(bar->getPercentage(), 75.0f);
}

}  // namespace
}  // namespace engine::test
