// The renderer sets each piece of GL state only when it changes: over frames
// of a busy scene (pictures of several textures, opaque and blended, glowing
// ones added, a render target drawn and read back, a scissor, a colour mask, a
// pixel read-back, pictures loaded and let go between frames), no state call
// sets what GL already holds, and none it leaves out was needed. GL itself is
// asked at every call (the renderer's checking mode).

#include <GLES2/gl2.h>

#include "engine/render/sprite.h"
#include "frame.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

class GlStateCalls : public RenderTest {
protected:
    GlStateCalls() {
        writeSolidPng("wall.png", kWidth, kHeight, {40, 60, 80, 255});
        writeSolidPng("solid.png", 12, 12, kRed);
        writeSolidPng("glass.png", 10, 10, {0, 0, 255, 100});
        writeSolidPng("spark.png", 6, 6, {255, 200, 0, 200});
        writeSolidPng("late.png", 8, 8, {0, 255, 0, 255});
        scene_ = Scene::create();
        add("wall.png", {32, 32});
        for (int i = 0; i < 4; ++i) {
            add("solid.png", {8.0f + 12 * float(i), 10});
            add("glass.png", {10.0f + 12 * float(i), 20});
            add("spark.png", {12.0f + 12 * float(i), 30})->setBlend(Blend::Additive);
            add("glass.png", {14.0f + 12 * float(i), 40})->setOpacity(120);
        }
        engine_.runWithScene(scene_);
        RendererProbes::setCheckingGlState(renderer_, true);
    }

    RefPtr<Sprite> add(const char* picture, Vec2 at) {
        RefPtr<Sprite> s = Sprite::create(picture);
        s->setPosition(at);
        scene_->addChild(s);
        return s;
    }

    // One frame as the game draws it, with a target drawn and read back
    // before it and a masked, scissored read-back inside it.
    void frame(int n) {
        for (const RefPtr<Node>& child : scene_->getChildren())
            child->setPosition(child->getPosition().x, child->getPosition().y + (n % 2 == 0 ? 1.0f : -1.0f));
        engine_.step(1.0f / 60);
        target_->beginWithClear(0, 0, 0, 0);
        RenderTarget::visitInto(renderer_, *scene_, Affine{});
        target_->end();
        target_->readAll();
        renderer_.beginFrame({kWidth, kHeight}, {float(kWidth), float(kHeight)});
        RenderTarget::visitInto(renderer_, *scene_, Affine{});
        renderer_.setScissor(PixelRect{4, 4, 20, 20});
        renderer_.setColorMask(true, false, false, true);
        RenderTarget::visitInto(renderer_, *scene_->getChildren().back(), Affine{});
        std::uint8_t pixel[4];
        renderer_.addCustomCommand([&pixel] { Renderer::readPixels(5, 5, 1, 1, pixel); });
        renderer_.setColorMask(true, true, true, true);
        renderer_.setScissor(std::nullopt);
        renderer_.endFrame();
    }

    RefPtr<Scene> scene_;
};

TEST_F(GlStateCalls, ABusySceneSetsNoStateTwiceAndMissesNone) {
    // The renderer starts from what GL holds: even its first frame sets nothing twice.
    GlStateCounts last = RendererProbes::getGlStateCounts(renderer_);
    RefPtr<Sprite> late;
    for (int n = 0; n <= 12; ++n) {
        if (n == 4) late = add("late.png", {50, 50});  // a picture loaded between frames
        if (n == 8) {
            late->removeFromParent();
            late = nullptr;
            cache_.releaseUnused();  // and let go: its name may come back
        }
        if (n == 9) add("late.png", {52, 52});
        frame(n);
        const GlStateCounts now = RendererProbes::getGlStateCounts(renderer_);
        EXPECT_EQ(now.redundant - last.redundant, 0u) << "frame " << n;
        EXPECT_EQ(now.stale - last.stale, 0u) << "frame " << n;
        EXPECT_GT(now.calls - last.calls, 0u) << "frame " << n << " changes textures and blending";
        last = now;
    }
}

// Another GL user that changes the state in the same context and says so: the
// next frame sets what it needs again, and the picture is the same.
TEST_F(GlStateCalls, AnotherGlUserThatSaysSoIsFollowedByAFullSetUp) {
    frame(0);
    const Rgba before = readScreen(20, 10);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glViewport(0, 0, 1, 1);
    glClearColor(1, 1, 1, 1);
    renderer_.forgetGlState();
    const GlStateCounts last = RendererProbes::getGlStateCounts(renderer_);
    frame(2);
    const GlStateCounts now = RendererProbes::getGlStateCounts(renderer_);
    EXPECT_EQ(now.stale - last.stale, 0u);
    EXPECT_EQ(readScreen(20, 10), before);
}

}  // namespace
}  // namespace engine::test
