// Atlases: pictures drawn together share GL textures, keep their names and
// sizes, and draw exactly as they would alone; pictures no one holds go.

#include <set>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gl_objects.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

using Atlases = RenderTest;

// A picture whose every pixel differs from its neighbours, edges included.
std::vector<Rgba> gradient(int w, int h, std::uint8_t alpha) {
    // Rows go in top first. The steps of 40 across and 50 down stay within a byte up to 7 × 6
    // pixels; the largest picture made here, 6 × 5, reaches 200 in both, so no value wraps round
    // to equal another.
    std::vector<Rgba> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back({std::uint8_t(40 * x), std::uint8_t(50 * y), 200, alpha});
    return px;
}

TEST_F(Atlases, PicturesShareOneTextureAndKeepTheirNamesAndSizes) {
    writeSolidPng("a.png", 3, 5, kRed);
    writeSolidPng("b.png", 7, 2, kBlue);
    // absent.png has no file. Naming it here must neither fail nor keep the other two from sharing
    // a sheet.
    cache_.addAtlas({"a.png", "b.png", "absent.png"});
    const auto a = cache_.get("a.png");
    ASSERT_NE(a, nullptr);
    const auto b = cache_.get("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getName(), b->getName());
    EXPECT_EQ(a->getSize(), Size(3, 5));
    EXPECT_EQ(b->getSize(), Size(7, 2));
    EXPECT_TRUE(warnings().empty()) << "a missing member is reported only when asked for";
    EXPECT_EQ(cache_.get("absent.png"), nullptr);
    EXPECT_EQ(warnings(), std::vector<std::string>{"missing asset absent.png"});
}

// A level's worth of pictures decodes side by side: each must still come back
// as its own picture, and a bad one among them must not take a neighbour's place.
TEST_F(Atlases, ManyPicturesDecodedTogetherKeepTheirOwnSizesAndColours) {
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        names.push_back(name + ".png");
        if (i == 7) {
            writeFile(names.back(), "not a picture");
            continue;
        }
        // Sizes run from 2 × 30 to 25 × 7 and red from 0 to 230, so no two pictures agree in
        // either and a swapped pair shows up in the checks below.
        writeSolidPng(names.back(), 2 + i, 30 - i, {std::uint8_t(10 * i), 100, 50, 255});
    }
    cache_.addAtlas(names);
    for (int i = 0; i < 24; ++i) {
        const auto texture = cache_.get(names[i]);
        if (i == 7) {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr) << names[i];
        EXPECT_EQ(texture->getSize(), Size(2 + i, 30 - i)) << names[i];
        RefPtr<Sprite> s = Sprite::create(names[i]);
        s->setPosition(32, 32);
        const std::vector<std::uint8_t> drawn = drawAlone(*s);
        EXPECT_EQ(pixelAt(drawn, kWidth, 32, 32), (Rgba{std::uint8_t(10 * i), 100, 50, 255})) << names[i];
    }
    // One warning for the whole batch: the bad file's neighbours add none, and asking for it again
    // in the loop does not repeat it.
    EXPECT_EQ(warnings(), std::vector<std::string>{"bad picture p7.png"});
}

TEST_F(Atlases, APictureInAnAtlasDrawsAsItDoesAlone) {
    writePng("g.png", 6, 5, gradient(6, 5, 255));
    writePng("t.png", 4, 4, gradient(4, 4, 128));
    writeSolidPng("neighbour.png", 9, 9, kWhite);  // bleeds in if the edges are wrong
    struct Case {
        const char* picture;
        float scale;
    };
    // Named once, ahead of the loop: the grouping has to outlast each clear() below, or the second
    // pass would find no sheet.
    cache_.addAtlas({"neighbour.png", "g.png", "t.png"});
    for (const Case& c :
         {Case{"g.png", 1.0f}, Case{"g.png", 3.3f}, Case{"g.png", 0.6f}, Case{"t.png", 2.5f}}) {
        std::vector<std::vector<std::uint8_t>> drawn;
        for (const bool atlas : {false, true}) {
            // Emptied first, so that the picture is loaded afresh under the setting of this pass
            // and not handed back as the other pass left it.
            cache_.clear();
            cache_.setAtlasesEnabled(atlas);
            RefPtr<Sprite> s = Sprite::create(c.picture);
            EXPECT_EQ(s->getTexture()->getSheet() != nullptr, atlas);
            // A position between whole pixels makes the edges blend, which is where a neighbour in
            // the sheet would leak in.
            s->setPosition(31.3f, 30.7f);
            s->setScale(c.scale);
            drawn.push_back(drawAlone(*s));
        }
        ASSERT_EQ(drawn[0].size(), drawn[1].size());
        // The largest difference in any one channel of any pixel; a single step is let through as
        // rounding.
        int worst = 0;
        for (std::size_t i = 0; i < drawn[0].size(); ++i)
            worst = std::max(worst, std::abs(drawn[0][i] - drawn[1][i]));
        EXPECT_LE(worst, 1) << c.picture << " at scale " << c.scale;
    }
}

TEST_F(Atlases, PicturesNoOneHoldsGoAndAnAtlasGoesWithItsLastPicture) {
    writeSolidPng("alone.png", 2, 2, kRed);
    writeSolidPng("kept.png", 2, 2, kRed);
    writeSolidPng("p.png", 2, 2, kBlue);
    writeSolidPng("q.png", 2, 2, kBlue);
    cache_.addAtlas({"p.png", "q.png"});
    // With no budget, being held is the one thing that keeps a picture through releaseUnused().
    cache_.setKeepBudget(0);
    // The result is dropped at once, which leaves this picture with no holder.
    cache_.get("alone.png");
    const auto kept = cache_.get("kept.png");
    auto p = cache_.get("p.png");
    // Kept as a number, which holds nothing, to tell later that q.png still lies in the same
    // sheet.
    const unsigned sheet = p->getName();
    cache_.get("q.png");
    EXPECT_EQ(cache_.get("missing.png"), nullptr);
    const std::size_t bytesBefore = cache_.getResidentBytes();

    EXPECT_EQ(cache_.releaseUnused(), 1u);  // alone.png; q.png stays with p.png held
    EXPECT_LT(cache_.getResidentBytes(), bytesBefore);
    EXPECT_EQ(cache_.get("kept.png"), kept);
    EXPECT_EQ(cache_.get("q.png")->getName(), sheet);

    p.reset();
    // The count is of pictures, not of textures: p.png and q.png make 2 though they share one.
    // kept.png is still held and stays.
    EXPECT_EQ(cache_.releaseUnused(), 2u);  // the atlas, both its pictures
    // Released is not forgotten: asking again loads the picture anew.
    EXPECT_NE(cache_.get("p.png"), nullptr);
    EXPECT_EQ(cache_.get("missing.png"), nullptr);
    EXPECT_EQ(warnings(), std::vector<std::string>{"missing asset missing.png"})
        << "a failed name stays reported once";
}

// A screen builds its pop-ups with it and shows them later, if ever: an atlas
// sheet goes to GL when a picture on it is first drawn (with the same pixels:
// APictureInAnAtlasDrawsAsItDoesAlone draws them so).
TEST_F(Atlases, ASheetGoesToGlWhenAPictureOnItIsFirstDrawn) {
    writePng("g.png", 6, 5, gradient(6, 5, 255));
    writeSolidPng("b.png", 7, 2, kBlue);
    cache_.addAtlas({"g.png", "b.png"});
    const int before = gl::countTexturesCreated();
    RefPtr<Sprite> g = Sprite::create("g.png");
    RefPtr<Sprite> b = Sprite::create("b.png");
    ASSERT_NE(g->getTexture()->getSheet(), nullptr);
    EXPECT_EQ(gl::countTexturesCreated(), before) << "loaded, not drawn yet";
    b->setPosition(32, 32);
    const std::vector<std::uint8_t> drawn = drawAlone(*b);
    EXPECT_EQ(gl::countTexturesCreated(), before + 1);
    EXPECT_EQ(pixelAt(drawn, kWidth, 32, 32), kBlue) << "the sheet's pixels went with it";
    EXPECT_EQ(g->getTexture()->getName(), b->getTexture()->getName());
    drawAlone(*g);
    EXPECT_EQ(gl::countTexturesCreated(), before + 1) << "one sheet, sent once";
}

TEST_F(Atlases, UnheldPicturesAskedForLastAreKeptWithinTheBudget) {
    for (const char* name : {"old.png", "recent.png", "newest.png"}) writeSolidPng(name, 16, 16, kRed);
    // That is 2048 bytes. The three pictures take 3072, so one has to go.
    cache_.setKeepBudget(2 * 16 * 16 * 4);  // room for two of them
    for (const char* name : {"old.png", "recent.png", "newest.png"}) cache_.get(name);
    // A bare pointer, so the picture stays unheld; it is compared later and never followed. Asking
    // again also makes recent.png newer than old.png by more than the loading order, and
    // newest.png is then asked for last.
    const Texture* recent = cache_.get("recent.png").get();
    cache_.get("newest.png");
    EXPECT_EQ(cache_.releaseUnused(), 1u);
    EXPECT_EQ(cache_.get("recent.png").get(), recent) << "kept, not loaded again";
    EXPECT_EQ(cache_.getResidentBytes(), std::size_t(2 * 16 * 16 * 4));
}

// A small picture of its own drawn right after a picture of an atlas is copied
// onto that sheet's free rows once and drawn from there: one texture for both,
// the same pixels. A taller one stays on its own.
TEST_F(Atlases, ASmallPictureOfItsOwnDrawnAfterAnAtlasPictureMovesOntoItsSheet) {
    writeSolidPng("board.png", 40, 30, kBlue);
    writePng("badge.png", 6, 5, gradient(6, 5, 200));
    writeSolidPng("tall.png", 4, 120, kRed);
    cache_.addAtlas({"board.png"});
    RendererProbes::setRecording(renderer_, true);
    const auto texturesDrawn = [this] {
        std::set<unsigned> names;
        for (const DrawnQuad& q : RendererProbes::getDrawnQuads(renderer_)) names.insert(q.texture);
        return names;
    };
    std::vector<std::vector<std::uint8_t>> drawn;
    for (const bool atlas : {false, true}) {
        cache_.clear();
        cache_.setAtlasesEnabled(atlas);
        RefPtr<Sprite> board = Sprite::create("board.png");
        board->setPosition(32, 32);
        RefPtr<Sprite> badge = Sprite::create("badge.png");
        badge->setPosition(20.4f, 14.8f);
        badge->setScale(2.2f);
        board->addChild(badge);
        drawn.push_back(drawAlone(*board));
        EXPECT_EQ(texturesDrawn().size(), atlas ? 1u : 2u);
        EXPECT_EQ(badge->getTexture()->getSheet(), nullptr) << "still a picture of its own to the game";
        if (atlas) {
            drawAlone(*board);
            EXPECT_EQ(texturesDrawn().size(), 1u) << "drawn from the copy again";
            RefPtr<Sprite> tall = Sprite::create("tall.png");
            tall->setPosition(5, 0);
            board->addChild(tall);
            drawAlone(*board);
            EXPECT_EQ(texturesDrawn().size(), 2u) << "too tall for the free rows";
        }
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// A screen's large pictures of their own, gathered onto one sheet once they
// are loaded, draw from one texture with the pixels they had, borders and all;
// pictures on a sheet already, or too large for one, stay; and the gathered
// ones go as one, when none of them is held.
TEST_F(Atlases, PicturesOfTheirOwnGatheredOntoOneSheetDrawAsBefore) {
    writePng("g.png", 6, 5, gradient(6, 5, 255));
    writePng("t.png", 4, 4, gradient(4, 4, 128));
    writeSolidPng("wide.png", 2100, 1, kRed);
    writeSolidPng("in_atlas.png", 3, 3, kBlue);
    cache_.addAtlas({"in_atlas.png"});
    auto g = cache_.get("g.png"), t = cache_.get("t.png");
    const auto wide = cache_.get("wide.png"), inAtlas = cache_.get("in_atlas.png");
    const unsigned wideName = wide->getName(), atlasName = inAtlas->getName();
    struct Case {
        const char* picture;
        float scale;
    };
    const Case cases[] = {{"g.png", 1.0f}, {"g.png", 3.3f}, {"g.png", 0.6f}, {"t.png", 2.5f}};
    const auto drawCases = [&] {
        std::vector<std::vector<std::uint8_t>> drawn;
        for (const Case& c : cases) {
            RefPtr<Sprite> s = Sprite::create(c.picture);
            s->setPosition(31.3f, 30.7f);
            s->setScale(c.scale);
            drawn.push_back(drawAlone(*s));
        }
        return drawn;
    };
    const auto before = drawCases();
    EXPECT_NE(g->getName(), t->getName());

    cache_.gatherOntoOneSheet({g.get(), t.get(), g.get(), wide.get(), inAtlas.get()});
    EXPECT_EQ(g->getName(), t->getName());
    EXPECT_NE(g->getSheet(), nullptr);
    EXPECT_EQ(g->getSize(), Size(6, 5));
    EXPECT_EQ(t->getSize(), Size(4, 4));
    EXPECT_EQ(wide->getName(), wideName) << "too wide for a sheet";
    EXPECT_EQ(inAtlas->getName(), atlasName) << "on its atlas already";
    const auto after = drawCases();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        int worst = 0;
        for (std::size_t i = 0; i < before[k].size(); ++i)
            worst = std::max(worst, std::abs(before[k][i] - after[k][i]));
        EXPECT_LE(worst, 1) << cases[k].picture << " at scale " << cases[k].scale;
    }

    cache_.setKeepBudget(0);
    t.reset();
    cache_.releaseUnused();
    EXPECT_EQ(cache_.get("t.png")->getName(), g->getName()) << "kept with its held neighbour";
    g.reset();
    const std::size_t loaded = cache_.countLoaded();
    cache_.releaseUnused();
    EXPECT_EQ(cache_.countLoaded(), loaded - 2) << "the gathered pair goes as one";
}

TEST_F(Atlases, NothingIsGatheredWithAtlasesOff) {
    writeSolidPng("a.png", 4, 4, kRed);
    writeSolidPng("b.png", 4, 4, kBlue);
    cache_.setAtlasesEnabled(false);
    const auto a = cache_.get("a.png"), b = cache_.get("b.png");
    cache_.gatherOntoOneSheet({a.get(), b.get()});
    EXPECT_EQ(a->getSheet(), nullptr);
    EXPECT_NE(a->getName(), b->getName());
}

}  // namespace
}  // namespace engine::test
