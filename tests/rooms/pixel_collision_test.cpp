// The pixel-accurate hit test on known pictures, in process.
#include "rooms/pixel_collision.h"

#include <gtest/gtest.h>

#include "gl_objects.h"
#include "render_fixture.h"

namespace {

using engine::test::Rgba;

class PixelHits : public engine::test::RenderTest {
protected:
    ~PixelHits() override { PixelCollision::destroyInstance(); }

    // A 12 × 4 picture: columns 0–3 transparent, 4–7 pure blue, 8–11 red at half alpha.
    engine::RefPtr<engine::Sprite> bands() {
        std::vector<Rgba> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x)
                pixels.push_back(x < 4   ? Rgba{0, 0, 0, 0}
                                 : x < 8 ? Rgba{0, 0, 255, 255}
                                         : Rgba{255, 0, 0, 128});
        writePng("bands.png", 12, 4, pixels);
        return engine::Sprite::create("bands.png");
    }
};

TEST_F(PixelHits, OnlyADrawnPixelWithSomeRedCounts) {
    auto parent = engine::Node::create();
    auto sprite = bands();
    sprite->setPosition(20, 20);  // covers x 14..26, y 18..22
    parent->addChild(sprite);
    PixelCollision* hits = PixelCollision::getInstance();
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool hit;
    };
    for (const Case& c :
         {Case{"a transparent pixel", {15.5f, 20}, false}, Case{"a pure blue pixel", {19.5f, 20}, false},
          Case{"a half-transparent red pixel", {23.5f, 20}, true},
          Case{"outside the sprite", {40, 40}, false}}) {
        EXPECT_EQ(hits->collidesWithPoint(sprite.get(), c.at), c.hit) << c.what;
    }
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(20, 20)) << "the sprite is back where it was";
    sprite->setVisible(false);
    EXPECT_FALSE(hits->collidesWithPoint(sprite.get(), {23.5f, 20})) << "an invisible sprite";
}

// A point beyond the window's pixels (a touch on its top row maps to y = 64
// here) is a miss, even right after a hit: nothing is read there.
TEST_F(PixelHits, APointBeyondTheWindowMissesEvenAfterAHit) {
    writeSolidPng("red.png", 8, 8, engine::test::kRed);
    auto parent = engine::Node::create();
    PixelCollision* hits = PixelCollision::getInstance();
    struct Case {
        const char* what;
        engine::Vec2 sprite, inside, beyond;
    };
    for (const Case& c :
         {Case{"top edge", {60, 60}, {61, 61}, {61, 64}}, Case{"right edge", {60, 60}, {61, 61}, {64, 61}},
          Case{"left of the window", {2, 2}, {1, 1}, {-0.5f, 1}},
          Case{"below the window", {2, 2}, {1, 1}, {1, -0.5f}}}) {
        auto sprite = engine::Sprite::create("red.png");
        sprite->setPosition(c.sprite.x, c.sprite.y);  // overhangs the window's edge
        parent->addChild(sprite);
        EXPECT_TRUE(hits->collidesWithPoint(sprite.get(), c.inside)) << c.what;
        EXPECT_FALSE(hits->collidesWithPoint(sprite.get(), c.beyond)) << c.what;
        parent->removeChild(sprite.get());
    }
}

// Drawn with its own scale at its place on screen: the parent's scale moves the
// place (and the point) but does not grow the picture.
TEST_F(PixelHits, ASpriteInAScaledParentIsTestedAtItsOwnScale) {
    writeSolidPng("red.png", 8, 8, engine::test::kRed);
    auto parent = engine::Node::create();
    parent->setScale(2.0f);
    auto sprite = engine::Sprite::create("red.png");
    sprite->setPosition(10, 10);  // on screen at (20, 20), drawn 8 × 8: 16..24
    parent->addChild(sprite);
    PixelCollision* hits = PixelCollision::getInstance();
    EXPECT_TRUE(hits->collidesWithPoint(sprite.get(), {11, 11}));         // (22, 22) on screen
    EXPECT_FALSE(hits->collidesWithPoint(sprite.get(), {12.5f, 12.5f}));  // (25, 25): outside the 8 × 8
}

TEST_F(PixelHits, TheContentScaleFactorPicksThePixel) {
    engine_.setContentScaleFactor(2.0f);
    std::vector<Rgba> pixels;  // 32 × 8: left half red, right half blue
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(x < 16 ? engine::test::kRed : engine::test::kBlue);
    writePng("halves.png", 32, 8, pixels);
    auto parent = engine::Node::create();
    auto sprite = engine::Sprite::create("halves.png");
    sprite->setPosition(16, 12);  // covers x 0..32: red 0..16, blue 16..32
    parent->addChild(sprite);
    PixelCollision* hits = PixelCollision::getInstance();
    // (12, 10) in points is pixel (24, 20): red at 2× (12 × 2 < 32 pixels of red),
    // and (20, 10) is pixel (40, 20): blue; without the factor it would read (20, 10): red.
    EXPECT_TRUE(hits->collidesWithPoint(sprite.get(), {12, 10}));
    EXPECT_FALSE(hits->collidesWithPoint(sprite.get(), {20, 10}));
}

// The instance lasts the run; its render target is a GL object, and goes with
// the engine while the GL context still lives. It once went at the end of the
// process, after the context: every run ended with GL calls on no context.
TEST(PixelCollisionLifetime, ItsGlObjectsGoWithTheEngineBeforeTheContext) {
    const int before = engine::gl::countDeletionsWithoutContext();
    {
        engine::HeadlessContext context(16, 16);
        engine::Engine engine;
        engine::Renderer renderer;
        renderer.setDefaultFramebuffer(context.getFramebuffer());
        ASSERT_NE(PixelCollision::getInstance(), nullptr);
    }
    PixelCollision::destroyInstance();  // what the end of the process does with what is left
    EXPECT_EQ(engine::gl::countDeletionsWithoutContext(), before);
}

}  // namespace
