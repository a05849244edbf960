// The first screen's pictures are decoded on worker threads while the GL
// starts. What the texture cache then hands out must be what decoding on
// demand gives: the same pixels, sizes, opacity and coverage, the same
// atlases, and for a missing or broken file the same warning, printed when the
// picture is asked for and not before.

#include "pictures_decoded_ahead.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "render_fixture.h"

namespace engine::test {
namespace {

using DecodedAhead = RenderTest;

// A picture whose every pixel differs from its neighbours, half see-through at the left.
std::vector<Rgba> gradient(int w, int h) {
    std::vector<Rgba> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back({std::uint8_t(30 * x), std::uint8_t(40 * y), 90, std::uint8_t(x < w / 2 ? 0 : 200)});
    return px;
}

// The pixels of `texture` as the GL holds them (premultiplied, rows top-down).
std::vector<std::uint8_t> readTexture(const Texture& texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getName(), 0);
    const int x = int(texture.getUv().left * float(texture.getSheetWidth()) + 0.5f);
    const int y = int(texture.getUv().top * float(texture.getSheetHeight()) + 0.5f);
    std::vector<std::uint8_t> pixels(std::size_t(texture.getWidth()) * std::size_t(texture.getHeight()) * 4);
    glReadPixels(x, y, texture.getWidth(), texture.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

// What asking for one picture gave: the texture as drawn, and the warnings it brought.
struct Asked {
    bool loaded = false;
    int width = 0, height = 0;
    bool opaque = false, covered = false, inAtlas = false;
    std::vector<std::uint8_t> pixels;
    std::vector<std::string> warnings;
    bool operator==(const Asked&) const = default;
};

class Pictures : public DecodedAhead {
protected:
    // The first screen's pictures, each kind the cache meets.
    const std::vector<std::string> names_ = {"bg.png",     "soft.png",   "sheet_a.png", "sheet_b.png",
                                             "absent.png", "broken.png", "cut.png",     "sheet_gone.png"};

    Pictures() {
        writeSolidPng("bg.png", 40, 30, kBlue);
        writePng("soft.png", 96, 64, gradient(96, 64));
        writeSolidPng("sheet_a.png", 3, 7, kRed);
        writePng("sheet_b.png", 8, 4, gradient(8, 4));
        writeFile("broken.png", "not a picture at all");
        writeSolidPng("cut.png", 20, 20, kWhite);
        std::filesystem::resize_file(assets_ / "cut.png",
                                     std::filesystem::file_size(assets_ / "cut.png") / 2);
    }

    // Every name asked for in turn of a fresh cache, decoding ahead or not.
    std::vector<Asked> askAll(bool ahead, bool atlases) {
        const std::size_t warnedBefore = warnings().size();
        TextureCache cache(assets_.string());
        cache.setAtlasesEnabled(atlases);
        cache.addAtlas({"sheet_a.png", "sheet_b.png", "sheet_gone.png"});
        if (ahead) {
            std::vector<std::string> paths;
            for (const std::string& name : names_) paths.push_back(cache.pathOf(name));
            auto pictures = std::make_unique<PicturesDecodedAhead>(paths);
            pictures->waitForAll();  // all the workers could say, they have said
            cache.adoptDecodedAhead(std::move(pictures));
        }
        EXPECT_EQ(warnings().size(), warnedBefore)
            << "a bad picture is reported when asked for, not when decoded ahead";
        std::vector<Asked> asked;
        for (const std::string& name : names_) {
            const std::size_t before = warnings().size();
            Asked a;
            if (const std::shared_ptr<Texture> t = cache.get(name)) {
                a = {true,
                     t->getWidth(),
                     t->getHeight(),
                     t->isOpaque(),
                     t->getCoverage() != nullptr,
                     t->getSheet() != nullptr,
                     readTexture(*t),
                     {}};
            }
            a.warnings.assign(warnings().begin() + std::ptrdiff_t(before), warnings().end());
            asked.push_back(std::move(a));
        }
        return asked;
    }
};

TEST_F(Pictures, DecodedAheadTheyAreTheTexturesAndWarningsOfDecodingOnDemand) {
    for (const bool atlases : {true, false}) {
        SCOPED_TRACE(atlases ? "with atlases" : "each picture alone");
        const std::vector<Asked> onDemand = askAll(false, atlases);
        const std::vector<Asked> ahead = askAll(true, atlases);
        ASSERT_EQ(onDemand.size(), names_.size());
        ASSERT_EQ(ahead.size(), names_.size());
        for (std::size_t i = 0; i < names_.size(); ++i) EXPECT_TRUE(ahead[i] == onDemand[i]) << names_[i];
        // The cases are what they say they are.
        EXPECT_TRUE(onDemand[0].loaded && onDemand[0].opaque);
        EXPECT_TRUE(onDemand[1].loaded && onDemand[1].covered);
        EXPECT_EQ(onDemand[2].inAtlas, atlases);
        EXPECT_EQ(onDemand[4].warnings, std::vector<std::string>{"missing asset absent.png"});
        EXPECT_EQ(onDemand[5].warnings, std::vector<std::string>{"bad picture broken.png"});
        EXPECT_EQ(onDemand[6].warnings, std::vector<std::string>{"bad picture cut.png"});
        EXPECT_EQ(onDemand[7].warnings, std::vector<std::string>{"missing asset sheet_gone.png"});
    }
}

// A picture is taken once; one the GL could not hold, or one never decoded
// ahead, is left to the cache to decode (and refuse) itself.
TEST_F(Pictures, APictureIsTakenOnceAndOnlyWhenTheGlCanHoldIt) {
    PicturesDecodedAhead pictures(
        {(assets_ / "bg.png").string(), (assets_ / "soft.png").string(), (assets_ / "absent.png").string()});
    const std::optional<DecodedPicture> bg = pictures.take((assets_ / "bg.png").string(), 40);
    ASSERT_TRUE(bg && bg->picture);
    EXPECT_EQ(bg->picture->width, 40);
    EXPECT_EQ(bg->picture->height, 30);
    EXPECT_FALSE(pictures.take((assets_ / "bg.png").string(), 40)) << "taken twice";
    const std::optional<DecodedPicture> absent = pictures.take((assets_ / "absent.png").string(), 40);
    ASSERT_TRUE(absent) << "why it gave no picture is taken too";
    EXPECT_TRUE(absent->missing);
    EXPECT_FALSE(absent->picture);
    EXPECT_FALSE(pictures.take((assets_ / "sheet_a.png").string(), 40)) << "never decoded ahead";
    pictures.waitForAll();
    EXPECT_FALSE(pictures.isSpent()) << "soft.png is still there";
    EXPECT_FALSE(pictures.take((assets_ / "soft.png").string(), 95)) << "96 pixels wide, the GL's limit 95";
    EXPECT_TRUE(pictures.isSpent());
}

// A picture that gave none ahead (missing, broken) was read once at start:
// the cache reports what that read found and does not read the file again,
// so a file put in its place since is not seen.
TEST_F(Pictures, APictureThatFailedAheadIsReportedWithoutReadingItAgain) {
    const std::vector<std::string> failing = {"absent.png", "broken.png", "cut.png"};
    TextureCache cache(assets_.string());
    std::vector<std::string> paths;
    for (const std::string& name : failing) paths.push_back(cache.pathOf(name));
    auto pictures = std::make_unique<PicturesDecodedAhead>(paths);
    pictures->waitForAll();
    for (const std::string& name : failing) writeSolidPng(name, 4, 4, kRed);
    cache.adoptDecodedAhead(std::move(pictures));
    for (const std::string& name : failing) {
        const std::size_t before = warnings().size();
        EXPECT_EQ(cache.get(name), nullptr) << name << " was read again";
        ASSERT_EQ(warnings().size(), before + 1) << name;
        EXPECT_EQ(warnings().back(), (name == "absent.png" ? "missing asset " : "bad picture ") + name);
    }
}

}  // namespace
}  // namespace engine::test
