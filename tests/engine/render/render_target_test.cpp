// Drawing into an offscreen target and reading it back: the pixel test of the
// decoration rooms rests on exactly these steps.

#include "engine/render/sprite.h"
#include "gl_objects.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using RenderTargets = RenderTest;

TEST_F(RenderTargets, ReadsBackTheDrawnPicturePixelForPixel) {
    // A 3 × 1 picture, red, transparent, blue, drawn 1:1 with its corner at (10, 20).
    writePng("strip.png", 3, 1, {kRed, kClear, kBlue});
    RefPtr<Sprite> strip = Sprite::create("strip.png");
    strip->setPosition(11.5f, 20.5f);
    const std::vector<std::uint8_t> px = drawAlone(*strip);
    ASSERT_EQ(px.size(), std::size_t(kWidth * kHeight * 4));
    EXPECT_EQ(pixelAt(px, kWidth, 10, 20), kRed);
    EXPECT_EQ(pixelAt(px, kWidth, 11, 20), kClear);
    EXPECT_EQ(pixelAt(px, kWidth, 12, 20), kBlue);
    EXPECT_EQ(pixelAt(px, kWidth, 13, 20), kClear);
    EXPECT_EQ(pixelAt(px, kWidth, 10, 21), kClear);
}

TEST_F(RenderTargets, ColourMaskOfRedAndAlphaTurnsWhiteIntoRed) {
    writeSolidPng("white.png", 4, 4, kWhite);
    RefPtr<Sprite> white = Sprite::create("white.png");
    white->setPosition(32, 32);
    target_->beginWithClear(0, 0, 0, 0);
    renderer_.setColorMask(true, false, false, true);
    RenderTarget::visitInto(renderer_, *white, Affine{});
    target_->end();
    renderer_.setColorMask(true, true, true, true);
    const std::vector<std::uint8_t> px = target_->readAll();
    EXPECT_EQ(pixelAt(px, kWidth, 32, 32), kRed);
    EXPECT_EQ(pixelAt(px, kWidth, 0, 0), kClear);
}

TEST_F(RenderTargets, CustomCommandReadsTheTargetAfterTheQuadsQueuedBeforeIt) {
    writeSolidPng("red.png", 2, 2, kRed);
    RefPtr<Sprite> red = Sprite::create("red.png");
    red->setPosition(5, 5);
    Rgba before, after;
    target_->beginWithClear(0, 0, 0, 0);
    renderer_.addCustomCommand([&] { Renderer::readPixels(4, 4, 1, 1, &before.r); });
    RenderTarget::visitInto(renderer_, *red, Affine{});
    renderer_.addCustomCommand([&] { Renderer::readPixels(4, 4, 1, 1, &after.r); });
    target_->end();
    EXPECT_EQ(after, Rgba{}) << "nothing runs before the flush";
    renderer_.flush();
    EXPECT_EQ(before, kClear);
    EXPECT_EQ(after, kRed);
}

TEST_F(RenderTargets, ContentScaleTwoDoublesThePixelsOfTheTarget) {
    engine_.setContentScaleFactor(2.0f);
    RefPtr<RenderTarget> big = RenderTarget::create(32, 16);
    EXPECT_EQ(big->getPixelWidth(), 64);
    EXPECT_EQ(big->getPixelHeight(), 32);
    writeSolidPng("red.png", 1, 1, kRed);
    RefPtr<Sprite> red = Sprite::create("red.png");
    red->setPosition(10.5f, 5.5f);  // covers the point (10, 5) to (11, 6)
    big->beginWithClear(0, 0, 0, 0);
    RenderTarget::visitInto(renderer_, *red, Affine{});
    big->end();
    const std::vector<std::uint8_t> px = big->readAll();
    for (auto [x, y] : {std::pair{20, 10}, {21, 11}}) EXPECT_EQ(pixelAt(px, 64, x, y), kRed) << x << "," << y;
    for (auto [x, y] : {std::pair{10, 5}, {22, 12}, {19, 10}})
        EXPECT_EQ(pixelAt(px, 64, x, y), kClear) << x << "," << y;
}

TEST_F(RenderTargets, TheFrameAfterATargetGoesBackToTheScreen) {
    writeSolidPng("red.png", 1, 1, kRed);
    RefPtr<Sprite> red = Sprite::create("red.png");
    red->setPosition(3.5f, 3.5f);
    renderer_.beginFrame({kWidth, kHeight}, {kWidth, kHeight});
    target_->beginWithClear(0, 0, 0, 0);
    target_->end();
    RenderTarget::visitInto(renderer_, *red, Affine{});
    renderer_.endFrame();
    EXPECT_EQ(readScreen(3, 3), kRed);
    EXPECT_EQ(pixelAt(target_->readAll(), kWidth, 3, 3), kClear);
}

// A GL object freed once its context has gone (a static's destructor at the
// end of the process) is counted and kept away from GL; one freed while its
// context lives is not counted.
TEST(GlObjects, ObjectsFreedAfterTheirContextAreCountedAndNotPassedToGl) {
    const int before = gl::countDeletionsWithoutContext();
    RefPtr<RenderTarget> outlives;
    {
        HeadlessContext context(8, 8);
        Engine engine;
        RefPtr<RenderTarget> freedInTime = RenderTarget::create(8, 8);
        outlives = RenderTarget::create(8, 8);
        freedInTime = nullptr;
        EXPECT_EQ(gl::countDeletionsWithoutContext(), before);
    }
    EXPECT_FALSE(gl::hasLiveContext());
    outlives = nullptr;  // its texture, framebuffer and depth buffer
    EXPECT_EQ(gl::countDeletionsWithoutContext(), before + 3);
}

}  // namespace
}  // namespace engine::test
