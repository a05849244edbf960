// Batching, draw order and the exact-fit mapping of the GLES renderer.

#include <SDL2/SDL_image.h>

#include "engine/render/sprite.h"
#include "frame.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

using Renderers = RenderTest;

TEST_F(Renderers, BatchesQuadsByTextureAndBlendInQueueOrder) {
    writeSolidPng("a.png", 2, 2, kRed);
    writeSolidPng("b.png", 2, 2, kBlue);
    struct Case {
        const char* name;
        std::string pictures;  // one letter per sprite, in queue order
        std::string blends;    // 'p' premultiplied, 'a' additive; empty = all premultiplied
        std::size_t drawCalls;
    };
    const Case cases[] = {
        {"one picture", std::string(40, 'a'), "", 1},
        {"alternating", "abababab", "", 8},
        {"grouped runs", "aaaabbbbaaaa", "", 3},
        {"blend change splits a run", "aaaa", "ppap", 3},
    };
    for (const Case& c : cases) {
        std::vector<RefPtr<Sprite>> sprites;
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            sprites.push_back(Sprite::create(c.pictures[i] == 'a' ? "a.png" : "b.png"));
            sprites.back()->setPosition(float(i % 8) * 4 + 2, float(i / 8) * 4 + 2);
            if (!c.blends.empty() && c.blends[i] == 'a') sprites.back()->setBlend(Blend::Additive);
        }
        renderer_.beginFrame({kWidth, kHeight}, {kWidth, kHeight});
        for (const auto& s : sprites) RenderTarget::visitInto(renderer_, *s, Affine{});
        renderer_.endFrame();
        EXPECT_EQ(RendererProbes::getLastStats(renderer_).drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(RendererProbes::getLastStats(renderer_).quads, c.pictures.size()) << c.name;
    }
}

TEST_F(Renderers, ManyMoreQuadsThanOneIndexBufferHoldStillAllDraw) {
    writeSolidPng("a.png", 1, 1, kRed);
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(0.5f, 0.5f);
    renderer_.beginFrame({kWidth, kHeight}, {kWidth, kHeight});
    constexpr std::size_t kQuads = 40000;
    for (std::size_t i = 0; i < kQuads; ++i) RenderTarget::visitInto(renderer_, *sprite, Affine{});
    // The last quad is the only one at (63, 63), past the first 16-bit index range.
    RefPtr<Sprite> last = Sprite::create("a.png");
    last->setPosition(63.5f, 63.5f);
    RenderTarget::visitInto(renderer_, *last, Affine{});
    renderer_.endFrame();
    EXPECT_EQ(RendererProbes::getLastStats(renderer_).quads, kQuads + 1);
    EXPECT_EQ(RendererProbes::getLastStats(renderer_).drawCalls, 3u);
    EXPECT_EQ(readScreen(63, 63), kRed);
}

TEST_F(Renderers, GlobalZOrderDecidesWhichSpriteIsOnTop) {
    writeSolidPng("red.png", 8, 8, kRed);
    writeSolidPng("blue.png", 8, 8, kBlue);
    struct Case {
        float redZ, blueZ;
        Rgba top;
    };
    // A tie falls back to tree order. In the third case blue loses by its own negative z, though
    // red has the default 0 and was added first.
    for (const Case& c : {Case{0, 0, kBlue}, Case{1, 0, kRed}, Case{0, -1, kRed}, Case{2, 3, kBlue}}) {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Sprite> red = Sprite::create("red.png");
        RefPtr<Sprite> blue = Sprite::create("blue.png");
        red->setPosition(32, 32);
        blue->setPosition(32, 32);
        red->setGlobalZOrder(c.redZ);
        blue->setGlobalZOrder(c.blueZ);
        scene->addChild(red);
        scene->addChild(blue);  // later in the tree: on top when the z-orders tie
        engine_.runWithScene(scene);
        engine_.step(1.0f / 60);
        drawFrame(engine_, renderer_, {kWidth, kHeight});
        // Both sprites cover pixels 28..35, so this one shows whichever was drawn last.
        EXPECT_EQ(readScreen(32, 32), c.top) << "red z " << c.redZ << ", blue z " << c.blueZ;
    }
}

TEST_F(Renderers, AScissorLimitsATargetsClearAndDrawsToItsPixels) {
    writeSolidPng("red.png", kWidth, kHeight, kRed);
    RefPtr<Sprite> red = Sprite::create("red.png");
    red->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // The target holds blue; a scissored clear and draw touch pixels 10..13 × 20..21 only.
    target_->beginWithClear(0, 0, 1, 1);
    target_->end();
    // The scissor is set before the second begin, so that it also holds back that clear. A clear
    // that ignored it would wipe the blue everywhere, and the three blue checks below would fail.
    renderer_.setScissor(PixelRect{10, 20, 4, 2});
    target_->beginWithClear(0, 0, 0, 0);
    RenderTarget::visitInto(renderer_, *red, Affine{});
    target_->end();
    renderer_.setScissor(std::nullopt);
    const auto pixels = target_->readAll();
    // Two opposite corners inside the rectangle, then its first column beyond (10 + 4 = 14), its
    // first row beyond (20 + 2 = 22) and the pixel diagonally before its origin.
    EXPECT_EQ(pixelAt(pixels, kWidth, 10, 20), kRed);
    EXPECT_EQ(pixelAt(pixels, kWidth, 13, 21), kRed);
    EXPECT_EQ(pixelAt(pixels, kWidth, 14, 20), kBlue);
    EXPECT_EQ(pixelAt(pixels, kWidth, 10, 22), kBlue);
    EXPECT_EQ(pixelAt(pixels, kWidth, 9, 19), kBlue);
    // Lifted: the next frame draws everywhere.
    renderer_.beginFrame({kWidth, kHeight}, {float(kWidth), float(kHeight)});
    RenderTarget::visitInto(renderer_, *red, Affine{});
    renderer_.endFrame();
    EXPECT_EQ(readScreen(0, 0), kRed);
    EXPECT_EQ(readScreen(63, 63), kRed);
}

TEST_F(Renderers, TheDesignFrameStretchesToTheTargetPerAxis) {
    // Design 32 × 32 onto 64 × 16 pixels: x doubles, y halves.
    writeSolidPng("red.png", 4, 4, kRed);
    RefPtr<Sprite> red = Sprite::create("red.png");
    red->setPosition(10, 10);  // design 8..12 in both axes
    renderer_.beginFrame({kWidth, 16}, {32, 32});
    RenderTarget::visitInto(renderer_, *red, Affine{});
    renderer_.endFrame();
    // x 8..12 becomes 16..24, pixel columns 16 to 23; y 8..12 becomes 4..6, rows 4 and 5 counted
    // from the bottom. The checks take two opposite corners and then the nearest pixels outside.
    EXPECT_EQ(readScreen(16, 4), kRed);
    EXPECT_EQ(readScreen(23, 5), kRed);
    EXPECT_NE(readScreen(15, 4), kRed);
    EXPECT_NE(readScreen(24, 4), kRed);
    EXPECT_NE(readScreen(16, 6), kRed);
}

TEST_F(Renderers, AFrameOfAnotherShapeIsDrawnCentredBetweenBlackBars) {
    // The design frame in white, with a red mark in its top-left corner.
    writeSolidPng("white.png", kWidth, kHeight, kWhite);
    writeSolidPng("red.png", 4, 4, kRed);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> white = Sprite::create("white.png");
    white->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(white);
    RefPtr<Sprite> mark = Sprite::create("red.png");
    mark->setPosition(2, kHeight - 2);
    scene->addChild(mark, 1);
    engine_.runWithScene(scene);
    engine_.step(1.0f / 60);

    const Rgba kBlack{0, 0, 0, 255};
    // The picture is the largest one of the frame's shape that fits: 32 × 16 doubles to 64 × 32,
    // which leaves 64 - 32 = 32 rows, 16 for each bar. For 64 × 21 the scale stays 1.
    const struct {
        Size frame;
        int left, bottom, right, top;  // the picture's pixels on the 64 × 64 surface, GL rows
    } cases[] = {
        {{32, 16}, 0, 16, 63, 47},  // a wide frame: bars above and below
        {{16, 32}, 16, 0, 47, 63},  // a tall one, over the last picture: bars left and right
        {{64, 21}, 0, 22, 63, 42},  // 43 rows of bars: the odd row goes to the bottom bar
        {{64, 64}, 0, 0, 63, 63},   // the surface's own shape: no bars
    };
    // The scene is not stepped again between cases and the surface keeps the previous picture, so
    // each frame has to blacken its own bars. Pixel (31, 21), a bar in the third case, was white
    // in the second.
    for (const auto& c : cases) {
        engine_.setFrameSize(c.frame);
        drawFrame(engine_, renderer_, {kWidth, kHeight});
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame.width << " x " << c.frame.height);
        const int midX = (c.left + c.right) / 2, midY = (c.bottom + c.top) / 2;
        EXPECT_EQ(readScreen(c.left, midY), kWhite);
        EXPECT_EQ(readScreen(c.right, midY), kWhite);
        EXPECT_EQ(readScreen(midX, c.bottom), kWhite);
        EXPECT_EQ(readScreen(midX, c.top - 2), kWhite);
        // Pins the picture's orientation as well as its corner. At 64 × 21 the 4-unit mark is only
        // 4 × 21 / 64, about 1.3 rows tall, which still covers the centre of row 42.
        EXPECT_EQ(readScreen(c.left, c.top), kRed);  // the design's top left is the picture's
        // Just beyond each edge of the picture: a black bar, where the surface goes on.
        const auto expectBar = [this, &kBlack](int x, int y) {
            // Where the picture reaches the surface's edge there is no bar to read. In the last
            // case all four probes fall outside and are skipped.
            if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
            EXPECT_EQ(readScreen(x, y), kBlack) << x << ", " << y;
        };
        expectBar(c.left - 1, midY);
        expectBar(c.right + 1, midY);
        expectBar(midX, c.bottom - 1);
        expectBar(c.left, c.top + 1);
    }
}

TEST_F(Renderers, ScreenshotIsTheLastFrameTopRowFirst) {
    writeSolidPng("red.png", 1, 1, kRed);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> red = Sprite::create("red.png");
    // GL counts rows from the bottom, so this pixel lies in the last row read back. It comes first
    // in the file only if the rows are turned over on saving.
    red->setPosition(0.5f, kHeight - 0.5f);  // the top-left corner
    scene->addChild(red);
    engine_.runWithScene(scene);
    engine_.step(1.0f / 60);
    drawFrame(engine_, renderer_, {kWidth, kHeight});
    const std::string path = (assets_ / "shot.png").string();
    ASSERT_TRUE(saveScreenshot(path, kWidth, kHeight));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    // The loader picks its own pixel format; RGBA32 fixes the byte order as r, g, b, a on any
    // machine, which the indexing below relies on. The conversion makes a second surface, so both
    // are freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), kRed);
    EXPECT_EQ((Rgba{p[4], p[5], p[6], p[7]}), (Rgba{0, 0, 0, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(Renderers, AFadeDrawsBlackOverTheSceneByTheOverlayOpacity) {
    writeSolidPng("white.png", kWidth, kHeight, kWhite);
    // Each call builds a new scene. With both sides of the change white, any darkening comes from
    // the overlay, whichever scene is showing.
    const auto whiteScene = [] {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Sprite> white = Sprite::create("white.png");
        white->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(white);
        return scene;
    };
    engine_.runWithScene(whiteScene());
    engine_.step(1.0f / 60);
    engine_.replaceScene(whiteScene(), 1.0f);
    // 15 steps of 1/60 s are a quarter of the one-second change. The overlay must then be partly
    // opaque, or the formula below would be checked only at an end point.
    for (int i = 0; i < 15; ++i) engine_.step(1.0f / 60);
    const std::uint8_t fade = engine_.getFadeOverlayOpacity();
    ASSERT_GT(fade, 0);
    ASSERT_LT(fade, 255);
    drawFrame(engine_, renderer_, {kWidth, kHeight});
    const Rgba shown = readScreen(10, 10);
    // Black at opacity f over white leaves 255 × (1 - f / 255) = 255 - f: an overlay of 100 gives
    // 155. One level is allowed for rounding.
    EXPECT_NEAR(shown.r, 255 - fade, 1);
    EXPECT_EQ(shown.r, shown.g);
    EXPECT_EQ(shown.r, shown.b);
}

}  // namespace
}  // namespace engine::test
