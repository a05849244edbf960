// Loading pictures: premultiplied on upload; missing and broken files are
// reported once by name and draw nothing.

#include <fstream>
#include <iterator>

#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using Textures = RenderTest;

TEST_F(Textures, BadPicturesAreReportedOnceByNameAndDrawNothing) {
    writeSolidPng("good.png", 4, 4, kRed);
    std::string png;
    {
        std::ifstream in(assets_ / "good.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    writeFile("truncated.png", png.substr(0, png.size() / 2));
    writeFile("text.png", "this is not a picture\n");
    writeFile("empty.png", "");
    struct Case {
        const char* file;
        const char* warning;
    };
    const Case cases[] = {
        {"absent.png", "missing asset absent.png"},
        {"truncated.png", "bad picture truncated.png"},
        {"text.png", "bad picture text.png"},
        {"empty.png", "bad picture empty.png"},
    };
    for (const Case& c : cases) {
        const std::size_t before = warnings().size();
        RefPtr<Sprite> first = Sprite::create(c.file);
        RefPtr<Sprite> second = Sprite::create(c.file);
        second->setTexture(c.file);
        ASSERT_EQ(warnings().size(), before + 1) << c.file;
        EXPECT_EQ(warnings().back(), c.warning);
        EXPECT_EQ(first->getTexture(), nullptr);
        EXPECT_EQ(first->getContentSize(), Size{}) << c.file;
        first->setPosition(32, 32);
        renderer_.beginFrame({kWidth, kHeight}, {kWidth, kHeight});
        RenderTarget::visitInto(renderer_, *first, Affine{});
        renderer_.endFrame();
        EXPECT_EQ(renderer_.getLastQuadCount(), 0u) << c.file;
    }
    EXPECT_NE(cache_.get("good.png"), nullptr);
}

TEST_F(Textures, PicturesAreCachedByName) {
    writeSolidPng("a.png", 3, 5, kRed);
    const auto a = cache_.get("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, cache_.get("a.png"));
    EXPECT_EQ(a->getSize(), Size(3, 5));
    RefPtr<Sprite> s = Sprite::create("a.png");
    EXPECT_EQ(s->getTexture(), a);
    EXPECT_EQ(s->getContentSize(), Size(3, 5));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(Textures, HalfTransparentPixelsArePremultipliedAndBlendAsSuch) {
    writeSolidPng("half.png", 2, 2, {255, 255, 255, 128});
    RefPtr<Sprite> half = Sprite::create("half.png");
    half->setPosition(10, 10);
    const Rgba onClear = pixelAt(drawAlone(*half), kWidth, 9, 9);
    EXPECT_EQ(onClear, (Rgba{128, 128, 128, 128}));

    // Sprite colour and opacity tint it: red at half opacity.
    half->setColor({255, 0, 0});
    half->setOpacity(128);
    const Rgba tinted = pixelAt(drawAlone(*half), kWidth, 9, 9);
    EXPECT_NEAR(tinted.r, 64, 1);
    EXPECT_EQ(tinted.g, 0);
    EXPECT_NEAR(tinted.a, 64, 1);
}

}  // namespace
}  // namespace engine::test
