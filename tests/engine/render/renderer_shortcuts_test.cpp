// What the renderer leaves out keeps the picture: opaque pictures unblended,
// the clear and whatever lies under a full-screen opaque picture, quads that
// draw no pixel, and the empty parts of a picture, each against plain drawing.

#include <GLES2/gl2.h>

#include "engine/render/sprite.h"
#include "frame.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

class Shortcuts : public RenderTest {
protected:
    // Draws `scene` with the shortcuts on or off and reads the whole screen back.
    std::vector<std::uint8_t> shoot(const RefPtr<Scene>& scene, bool plain) {
        RendererProbes::setPlainDrawing(renderer_, plain);
        RendererProbes::setMeasuringFill(renderer_, true);
        engine_.runWithScene(scene);
        engine_.step(1.0f / 60);
        drawFrame(engine_, renderer_, {kWidth, kHeight});
        stats = RendererProbes::getLastStats(renderer_);
        std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, context_.getFramebuffer());
        Renderer::readPixels(0, 0, kWidth, kHeight, pixels.data());
        return pixels;
    }
    // The largest difference of one channel between the two ways of drawing.
    int difference(const RefPtr<Scene>& scene) {
        const auto plain = shoot(scene, true);
        plainStats = stats;
        const auto quick = shoot(scene, false);
        int worst = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) worst = std::max(worst, std::abs(plain[i] - quick[i]));
        return worst;
    }
    RefPtr<Sprite> add(const RefPtr<Scene>& scene, const char* picture, Vec2 at, float scale = 1.0f) {
        RefPtr<Sprite> s = Sprite::create(picture);
        s->setPosition(at);
        s->setScale(scale);
        scene->addChild(s);
        return s;
    }
    FrameStats stats, plainStats;
};

TEST_F(Shortcuts, OpaquePicturesAreDrawnUnblendedAndLookTheSame) {
    writeSolidPng("solid.png", 20, 20, kRed);
    writeSolidPng("glass.png", 20, 20, {0, 0, 255, 100});
    RefPtr<Scene> scene = Scene::create();
    add(scene, "solid.png", {20, 20});
    add(scene, "glass.png", {30, 30});
    RefPtr<Sprite> faded = add(scene, "solid.png", {44, 44});
    faded->setOpacity(128);  // an opaque picture drawn half through still blends
    EXPECT_EQ(difference(scene), 0);
    EXPECT_EQ(plainStats.blendedPixels, plainStats.drawnPixels);
    EXPECT_DOUBLE_EQ(stats.drawnPixels, 3 * 400.0);
    EXPECT_DOUBLE_EQ(stats.blendedPixels, 2 * 400.0);
}

TEST_F(Shortcuts, AFullScreenOpaquePictureHidesTheClearAndWhatLiesUnderIt) {
    writeSolidPng("under.png", 10, 10, kBlue);
    writeSolidPng("screen.png", kWidth, kHeight, {10, 200, 30, 255});
    writeSolidPng("over.png", 10, 10, {255, 255, 255, 128});
    RefPtr<Scene> scene = Scene::create();
    add(scene, "under.png", {10, 10});
    add(scene, "screen.png", {kWidth / 2.0f, kHeight / 2.0f});
    add(scene, "over.png", {30, 30});
    EXPECT_EQ(difference(scene), 0);
    EXPECT_DOUBLE_EQ(plainStats.clearedPixels, double(kWidth * kHeight));
    EXPECT_DOUBLE_EQ(stats.clearedPixels, 0.0);
    EXPECT_EQ(stats.coveredQuads, 1u);
    EXPECT_EQ(stats.quads, 2u);

    // Letterboxed, the bars outside the picture still need their black.
    RendererProbes::setPlainDrawing(renderer_, false);
    renderer_.beginFrame({kWidth, kHeight}, PixelRect{8, 0, kWidth - 16, kHeight}, {kWidth, kHeight});
    RenderTarget::visitInto(renderer_, *scene, Affine{});
    renderer_.endFrame();
    EXPECT_DOUBLE_EQ(RendererProbes::getLastStats(renderer_).clearedPixels, double(kWidth * kHeight));
    EXPECT_EQ(readScreen(2, 30), (Rgba{0, 0, 0, 255}));
}

TEST_F(Shortcuts, QuadsThatDrawNoPixelAreLeftOut) {
    writeSolidPng("a.png", 8, 8, kRed);
    RefPtr<Scene> scene = Scene::create();
    add(scene, "a.png", {20, 20});
    add(scene, "a.png", {40, 40}, 0.0f);          // popping in from nothing
    add(scene, "a.png", {10000, 10000});          // parked off screen
    add(scene, "a.png", {kWidth + 4.0f, 30.0f});  // just outside the right edge
    add(scene, "a.png", {kWidth + 3.0f, 10.0f});  // one column inside: drawn
    EXPECT_EQ(difference(scene), 0);
    EXPECT_EQ(plainStats.quads, 5u);
    EXPECT_EQ(stats.quads, 2u);
}

TEST_F(Shortcuts, PicturesWithEmptyAndSolidPartsAreDrawnPartByPartAndLookTheSame) {
    // 384 × 384: the left third empty, the top right solid, the bottom right seen through.
    std::vector<Rgba> px;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 384; ++x)
            px.push_back(x < 128   ? kClear
                         : y < 192 ? Rgba{200, 90, 20, 255}
                                   : Rgba{20, 90, 200, std::uint8_t(x / 2)});
    writePng("parts.png", 384, 384, px);
    writeSolidPng("floor.png", kWidth, kHeight, {90, 90, 90, 255});
    const auto coverage = cache_.get("parts.png")->getCoverage();
    ASSERT_NE(coverage, nullptr);
    struct Case {
        Vec2 at;
        float scale;
        bool whollyInView;  // else cut by the screen's edge, past its empty part
    };
    for (const Case& c : {Case{{32, 32}, 0.25f, true}, Case{{30.3f, 33.6f}, 0.15f, true},
                          Case{{27.5f, 31.2f}, 0.105f, true}, Case{{80, 40}, 0.5f, false}}) {
        RefPtr<Scene> scene = Scene::create();
        add(scene, "floor.png", {kWidth / 2.0f, kHeight / 2.0f});
        add(scene, "parts.png", c.at, c.scale);
        EXPECT_LE(difference(scene), 1) << "scale " << c.scale;
        EXPECT_LT(stats.blendedPixels, plainStats.blendedPixels) << "scale " << c.scale;
        if (!c.whollyInView) continue;
        EXPECT_LT(stats.drawnPixels, plainStats.drawnPixels) << "scale " << c.scale;
        EXPECT_LT(stats.blendedPixels, plainStats.blendedPixels - kWidth * kHeight) << "scale " << c.scale;
    }
}

}  // namespace
}  // namespace engine::test
