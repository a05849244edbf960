// TrueType labels: rasterised with the game's bold sans, rebuilt only when
// their text or colour changes, and a bad font (missing, noise, cut short)
// draws nothing.

#include "engine/render/label.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

// A path on the machine that runs the tests, not in the pack: where it does not exist, copy_file
// throws in the fixture's constructor and the tests of this fixture fail.
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

class Labels : public RenderTest {
protected:
    // Under this name the labels find it in the pack. copy_file refuses an existing target, so
    // assets_ must hold no font.ttf yet.
    Labels() { std::filesystem::copy_file(kLiberation, assets_ / "font.ttf"); }
    // A pixel is lit when its alpha, the fourth byte, is not zero. With none lit, minX stays 1 <<
    // 20 and maxX stays -1, values that pass the range checks below, so callers check the count as
    // well.
    static std::size_t litPixels(const std::vector<std::uint8_t>& px, int& minX, int& maxX) {
        std::size_t lit = 0;
        minX = 1 << 20;
        maxX = -1;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            if (px[i + 3] == 0) continue;
            ++lit;
            // i / 4 is the pixel's index in a picture of rows kWidth wide; the remainder is its
            // column.
            const int x = int((i / 4) % kWidth);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        return lit;
    }
};

TEST_F(Labels, RendersTextWithTheBoldSans) {
    RefPtr<Label> label = Label::createWithTTF("Hi 42", "font.ttf", 16);
    ASSERT_NE(label->getTexture(), nullptr);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 20.0f);
    EXPECT_GT(size.height, 10.0f);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setPosition(32, 32);
    label->setTextColor({1, 0, 0, 1});
    int minX = 0, maxX = 0;
    const std::vector<std::uint8_t> px = drawAlone(*label);
    EXPECT_GT(litPixels(px, minX, maxX), 30u);
    // The anchor is the middle, so the box spans half its width to each side of 32: a width of 40
    // gives 12 to 52, or 11 to 53 with the pixel of slack.
    EXPECT_GE(minX, int(32 - size.width / 2) - 1);
    EXPECT_LE(maxX, int(32 + size.width / 2) + 1);
    bool onlyRed = true;
    // Clear pixels are checked too, so the background must hold no green or blue.
    for (std::size_t i = 0; i < px.size(); i += 4) onlyRed = onlyRed && px[i + 1] == 0 && px[i + 2] == 0;
    EXPECT_TRUE(onlyRed);
}

// A rebuild shows as a different texture pointer; the same pointer means that nothing was
// rasterised again.
TEST_F(Labels, RebuildsOnlyWhenTheTextOrColourChanges) {
    RefPtr<Label> label = Label::createWithTTF("10", "font.ttf", 20);
    // Held, so a new texture cannot reuse the old one's address.
    const std::shared_ptr<Texture> first = label->getTexture();
    label->setString("10");
    label->setTextColor({1, 1, 1, 1});  // already white
    EXPECT_EQ(label->getTexture(), first);
    const float narrow = label->getContentSize().width;
    label->setString("100");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, narrow);
    EXPECT_EQ(label->getString(), "100");
    const std::shared_ptr<Texture> second = label->getTexture();
    label->setTextColor({0.5f, 0, 0, 1});
    EXPECT_NE(label->getTexture(), second);
}

TEST_F(Labels, AlignsTheTextInsideFixedDimensions) {
    struct Case {
        HAlign h;
        int lo, hi;  // where the text's lit columns must lie (box x 2..62)
    };
    for (const Case& c :
         {Case{HAlign::Left, 2, 30}, Case{HAlign::Right, 34, 62}, Case{HAlign::Center, 16, 48}}) {
        RefPtr<Label> label = Label::createWithTTF("ab", "font.ttf", 12, {60, 20}, c.h, VAlign::Center);
        EXPECT_EQ(label->getContentSize(), Size(60, 20));
        label->setPosition(32, 32);
        int minX = 0, maxX = 0;
        // Needed before the two range checks, which a blank picture would pass.
        ASSERT_GT(litPixels(drawAlone(*label), minX, maxX), 0u);
        EXPECT_GE(minX, c.lo) << int(c.h);
        EXPECT_LE(maxX, c.hi) << int(c.h);
    }
}

// A font cut off half way opens (its glyphs are read as they are needed)
// and then draws blank: it is bad too.
TEST_F(Labels, ABadFontIsReportedOnceAndDrawsNothing) {
    writeFile("broken.ttf", "not a font");
    const auto whole = std::filesystem::file_size(kLiberation);
    std::string half(whole / 2, '\0');
    // Real font bytes, only fewer of them, so the file starts as a proper font does.
    std::ifstream(kLiberation, std::ios::binary).read(half.data(), std::streamsize(half.size()));
    writeFile("cut.ttf", half);
    struct Case {
        const char* file;
        const char* warning;
    };
    for (const Case& c : {Case{"absent.ttf", "missing asset absent.ttf"},
                          Case{"broken.ttf", "bad font broken.ttf"}, Case{"cut.ttf", "bad font cut.ttf"}}) {
        const std::size_t before = warnings().size();
        RefPtr<Label> a = Label::createWithTTF("text", c.file, 20);
        RefPtr<Label> b = Label::createWithTTF("text", c.file, 20);
        // Other text calls for another try at the bad font, which must not warn again.
        b->setString("more");
        // Three uses of the font, one new warning. The list grows over the cases, hence the count
        // taken before; the assertion also keeps back() off an empty list.
        ASSERT_EQ(warnings().size(), before + 1) << c.file;
        EXPECT_EQ(warnings().back(), c.warning);
        EXPECT_EQ(a->getTexture(), nullptr);
        a->setPosition(32, 32);
        int minX = 0, maxX = 0;
        EXPECT_EQ(litPixels(drawAlone(*a), minX, maxX), 0u);
    }
}

// A label drawn right after a picture of an atlas goes onto that picture's
// sheet, in the rows it keeps free: the two draw with one texture, and the
// label looks as it does from a texture of its own.
TEST_F(Labels, ALabelDrawnAfterAnAtlasPictureSharesItsSheetAndLooksTheSame) {
    writeSolidPng("board.png", 48, 24, kBlue);
    writeSolidPng("other.png", 5, 5, kRed);
    cache_.addAtlas({"board.png", "other.png"});
    RendererProbes::setRecording(renderer_, true);
    std::vector<std::vector<std::uint8_t>> drawn;
    for (const bool atlas : {false, true}) {
        cache_.clear();
        cache_.setAtlasesEnabled(atlas);
        RefPtr<Sprite> board = Sprite::create("board.png");
        board->setPosition(32, 32);
        RefPtr<Label> label = Label::createWithTTF("7/10", "font.ttf", 14);
        label->setPosition(24.3f, 11.6f);
        board->addChild(label);
        drawn.push_back(drawAlone(*board));
        std::set<unsigned> textures;
        for (const DrawnQuad& q : RendererProbes::getDrawnQuads(renderer_)) textures.insert(q.texture);
        EXPECT_EQ(textures.size(), atlas ? 1u : 2u) << (atlas ? "on the board's sheet" : "each its own");
        if (atlas) {
            EXPECT_EQ(*textures.begin(), board->getTexture()->getName());
        }
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// Each new text takes a slot and gives the last one back: a counter that
// changes for ever stays on the sheet.
TEST_F(Labels, ALabelWhoseTextKeepsChangingStaysOnTheSheet) {
    writeSolidPng("board.png", 48, 24, kBlue);
    cache_.addAtlas({"board.png"});
    RendererProbes::setRecording(renderer_, true);
    RefPtr<Sprite> board = Sprite::create("board.png");
    board->setPosition(32, 32);
    RefPtr<Label> label = Label::createWithTTF("0", "font.ttf", 14);
    board->addChild(label);
    for (int count = 0; count <= 1000; count += 7) {
        label->setString(std::to_string(count));
        drawAlone(*board);
        for (const DrawnQuad& q : RendererProbes::getDrawnQuads(renderer_))
            ASSERT_EQ(q.texture, board->getTexture()->getName()) << "at " << count;
    }
    // Another label after a texture of its own has no sheet to go onto.
    writeSolidPng("alone.png", 8, 8, kRed);
    RefPtr<Sprite> alone = Sprite::create("alone.png");
    alone->setPosition(32, 32);
    RefPtr<Label> beside = Label::createWithTTF("x", "font.ttf", 14);
    beside->setPosition(4, 4);
    alone->addChild(beside);
    drawAlone(*alone);
    ASSERT_EQ(RendererProbes::getDrawnQuads(renderer_).size(), 2u);
    EXPECT_EQ(RendererProbes::getDrawnQuads(renderer_)[1].texture, beside->getTexture()->getName());
}

}  // namespace
}  // namespace engine::test
