/*
 * Checks the factors that carry 1024 x 768 design positions to the window: how they follow from
 * its size, how they multiply a design constant, and that Layout::current takes the size from the
 * engine. Floats are compared exactly, so even a change in rounding fails.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

TEST(Layout, FactorsFollowTheWindowSize) {
    struct Case {
        float w, h, sx, sy;
    };
    // The square window divides both sides by 1024, and the portrait one is measured against the
    // design turned upright, 768 x 1024.
    const Case cases[] = {
        {1024, 768, 1.0f, 1.0f}, {2048, 1536, 2.0f, 2.0f}, {1000, 1000, 1000.0f / 1024.0f, 1000.0f / 1024.0f},
        {768, 1024, 1.0f, 1.0f},  // portrait
        {1536, 768, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        const Layout l = Layout::forWindow({c.w, c.h});
        EXPECT_EQ(l.sx, c.sx) << c.w << "x" << c.h;
        EXPECT_EQ(l.sy, c.sy) << c.w << "x" << c.h;
        EXPECT_EQ(l.centre(), engine::Vec2(c.w * 0.5f, c.h * 0.5f));
    }
}

TEST(Layout, DesignConstantsAreMultipliedInDoublePrecision) {
    const Layout l = Layout::forWindow({1000, 1000});
    // Rounded to float once, at the end; rounding 566.99 first could change the last bit.
    EXPECT_EQ(l.x(566.99), static_cast<float>(static_cast<double>(1000.0f / 1024.0f) * 566.99));
    EXPECT_EQ(l.place(179.38, 518.4),
              engine::Vec2(static_cast<float>(0.9765625 * 179.38), static_cast<float>(0.9765625 * 518.4)));
    const Layout unit = Layout::forWindow({1024, 768});
    EXPECT_EQ(unit.place(95.55, 668.4), engine::Vec2(static_cast<float>(95.55), static_cast<float>(668.4)));
}

TEST(Layout, CurrentReadsTheEnginesWindow) {
    engine::Engine engine;
    engine.setFrameSize({2048, 1536});
    EXPECT_EQ(Layout::current().sx, 2.0f);
    // From here the layout sees the 1024 x 768 design size instead of the frame, so the factors
    // drop from 2 to 1.
    engine.setDesignResolutionExactFit({1024, 768});
    const Layout l = Layout::current();
    EXPECT_EQ(l.sx, 1.0f);
    EXPECT_EQ(l.sy, 1.0f);
    EXPECT_EQ(l.W, 1024.0f);
    EXPECT_EQ(l.H, 768.0f);
}
