// Loading pictures: premultiplied on upload; missing and broken files are
// reported once by name and draw nothing.

#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "encoders.h"
#include "engine/render/sprite.h"
#include "engine/services/asset_file.h"
#include "gl_objects.h"
#include "png_bomb.h"
#include "progressive_jpeg.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

using Textures = RenderTest;

std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A well-formed PNG whose header claims `w` × `h` RGBA pixels over a picture
// stream of a few bytes: some seventy bytes in all.
std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
    const auto chunk = [](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const auto crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        return bigEndian(std::uint32_t(data.size())) + body + bigEndian(crc);
    };
    const std::string rows(5, '\0');
    Bytef packed[64];
    uLongf packedSize = sizeof packed;
    compress(packed, &packedSize, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
    return "\x89PNG\r\n\x1a\n" +
           chunk("IHDR", bigEndian(w) + bigEndian(h) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", std::string(reinterpret_cast<const char*>(packed), packedSize)) + chunk("IEND", "");
}

std::string asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// `jpeg` with its frame header (baseline or progressive) claiming `w` × `h`
// pixels over the same few bytes of picture.
std::string jpegClaiming(std::string jpeg, std::uint16_t w, std::uint16_t h) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto byte = [&](std::size_t at) { return std::uint8_t(jpeg[at]); };
        if (byte(i) != 0xff || (byte(i + 1) != 0xc0 && byte(i + 1) != 0xc2)) continue;
        jpeg[i + 5] = char(h >> 8), jpeg[i + 6] = char(h), jpeg[i + 7] = char(w >> 8), jpeg[i + 8] = char(w);
        return jpeg;
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The peak resident size of this process, in KiB.
long peakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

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
    // A decoder makes up a cut JPEG's missing rows (grey, or black): it stays a bad picture.
    const std::string jpeg = asText(halvesJpeg(16, 16, kRed, kBlue));
    writeFile("truncated_jpeg.png", jpeg.substr(0, jpeg.size() / 2));
    writeFile("no_end.jpg", jpeg.substr(0, jpeg.size() - 2));
    writeFile("header_only.jpg", jpeg.substr(0, 24));
    struct Case {
        const char* file;
        const char* warning;
    };
    const Case cases[] = {
        {"absent.png", "missing asset absent.png"},
        {"truncated.png", "bad picture truncated.png"},
        {"text.png", "bad picture text.png"},
        {"empty.png", "bad picture empty.png"},
        {"truncated_jpeg.png", "bad picture truncated_jpeg.png"},
        {"no_end.jpg", "bad picture no_end.jpg"},
        {"header_only.jpg", "bad picture header_only.jpg"},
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
        EXPECT_EQ(RendererProbes::getLastStats(renderer_).quads, 0u) << c.file;
    }
    EXPECT_NE(cache_.get("good.png"), nullptr);
}

// The browser's copy of the pack carries its opaque pictures as JPEG under
// their PNG names: a picture is read by its bytes, a JPEG (baseline or
// progressive) sized from its frame header and decoded opaque.
TEST_F(Textures, JpegPicturesAreReadByTheirBytesUnderAnyName) {
    const std::string baseline = asText(halvesJpeg(24, 16, kRed, kBlue));
    writeFile("baseline.jpg", baseline);
    writeFile("baseline_as.png", baseline);
    writeFile("progressive.png", asText(kProgressiveJpeg));
    const struct {
        const char* file;
        int width, height;
    } cases[] = {{"baseline.jpg", 24, 16}, {"baseline_as.png", 24, 16}, {"progressive.png", 16, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::shared_ptr<Texture> texture = cache_.get(c.file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getSize(), Size(float(c.width), float(c.height)));
        RefPtr<Sprite> sprite = Sprite::create(c.file);
        sprite->setPosition(32, 32);
        const std::vector<std::uint8_t> drawn = drawAlone(*sprite);
        // Each half's middle, within what JPEG's rounding and colour subsampling change.
        const struct {
            int x;
            Rgba expected;
        } halves[] = {{32 - c.width / 4, kRed}, {32 + c.width / 4, kBlue}};
        for (const auto& half : halves) {
            const Rgba seen = pixelAt(drawn, kWidth, half.x, 32);
            EXPECT_NEAR(seen.r, half.expected.r, 12) << half.x;
            EXPECT_NEAR(seen.g, half.expected.g, 12) << half.x;
            EXPECT_NEAR(seen.b, half.expected.b, 12) << half.x;
            EXPECT_EQ(seen.a, 255) << half.x;
        }
    }
    EXPECT_TRUE(warnings().empty()) << warnings().front();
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

// The GL cannot hold a texture wider or taller than its limit: such a picture
// once went up unchecked and drew black. It is refused from its header, before
// the decoder sets aside room for its pixels.
TEST_F(Textures, APictureLargerThanTheGlCanHoldIsRefusedFromItsHeader) {
    const int limit = gl::maxTextureSide();
    const std::string side = std::to_string(limit), over = std::to_string(limit + 1);
    writeSolidPng("at_limit.png", limit, 1, kRed);
    writeSolidPng("wide.png", limit + 1, 1, kRed);
    writeSolidPng("tall.png", 1, limit + 1, kRed);
    const struct {
        const char* file;
        std::string warning;
    } cases[] = {
        {"wide.png", over + " x 1 pixels"},
        {"tall.png", "1 x " + over + " pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t before = warnings().size();
        EXPECT_EQ(cache_.get(c.file), nullptr);
        ASSERT_EQ(warnings().size(), before + 1);
        EXPECT_EQ(warnings().back(), std::string("bad picture ") + c.file + " (" + c.warning +
                                         ", more than the GL's largest texture side " + side + ")");
    }
    const std::shared_ptr<Texture> atLimit = cache_.get("at_limit.png");
    ASSERT_NE(atLimit, nullptr);
    EXPECT_EQ(atLimit->getWidth(), limit);
}

// A picture bomb (a few KB that decode to a gigabyte, within the GL's sides)
// once took the game past 2 GB, and again at each visit of its screen. A
// picture of more pixels than 4096 x 4096 is refused from its header, and
// the name, refused once, is not read again: the file put right later stays
// refused, with no second warning, in an atlas or alone.
TEST_F(Textures, APictureOfMoreThan4096By4096PixelsIsRefusedFromItsHeaderOnce) {
    writeFile("bomb.png", testing_support::pngBomb(16384));
    ASSERT_LT(std::filesystem::file_size(assets_ / "bomb.png"), 64u << 10);
    writeFile("in_atlas.png", testing_support::pngBomb(8192));
    writeFile("claims.png", pngClaiming(20000, 20000));
    writeFile("just_over.png", pngClaiming(4097, 4096));
    // A JPEG's frame header is its claim: these two would decode to more than a gigabyte and to 64 MiB.
    writeFile("claims.jpg", jpegClaiming(asText(halvesJpeg(16, 16, kRed, kBlue)), 20000, 20000));
    writeFile("progressive_over.png", jpegClaiming(asText(kProgressiveJpeg), 4097, 4096));
    writeSolidPng("sheet.png", 4, 4, kBlue);
    cache_.addAtlas({"sheet.png", "in_atlas.png"});
    const long peakBefore = peakResidentKiB();
    const auto refusal = [](const char* file, const std::string& size) {
        return std::string("bad picture ") + file + " (" + size +
               " pixels, more than the 4096 x 4096 a picture may have)";
    };
    const struct {
        const char* file;
        std::string warning;
    } cases[] = {
        {"bomb.png", refusal("bomb.png", "16384 x 16384")},
        {"in_atlas.png", refusal("in_atlas.png", "8192 x 8192")},
        {"claims.png", refusal("claims.png", "20000 x 20000")},
        {"just_over.png", refusal("just_over.png", "4097 x 4096")},
        {"claims.jpg", refusal("claims.jpg", "20000 x 20000")},
        {"progressive_over.png", refusal("progressive_over.png", "4097 x 4096")},
    };
    ASSERT_NE(cache_.get("sheet.png"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t before = warnings().size();
        EXPECT_EQ(cache_.get(c.file), nullptr);
        ASSERT_EQ(warnings().size(), before + 1);
        EXPECT_EQ(warnings().back(), c.warning);
    }
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 << 10) << "KiB more at the peak: the bomb was decoded";

    // Put right, the files are still not read: their names stay refused.
    for (const auto& c : cases) writeSolidPng(c.file, 4, 4, kRed);
    cache_.releaseUnused();
    const std::size_t before = warnings().size();
    for (const auto& c : cases) EXPECT_EQ(cache_.get(c.file), nullptr) << c.file;
    EXPECT_EQ(warnings().size(), before);

    // At the cap, a picture is not refused for its pixels (this one's stream is
    // too short to decode: a bad picture, with no reason given).
    writeFile("at_cap.png", pngClaiming(4096, 4096));
    EXPECT_EQ(cache_.get("at_cap.png"), nullptr);
    EXPECT_EQ(warnings().back(), "bad picture at_cap.png");
}

// What is no picture file at all (a folder, a pipe with no writer, a link to
// an endless device, a file past the cap) is a bad picture, found unread.
TEST_F(Textures, WhatIsNoPictureFileIsABadPictureFoundUnread) {
    std::filesystem::create_directory(assets_ / "folder.png");
    ASSERT_EQ(::mkfifo((assets_ / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", assets_ / "endless.png");
    writeFile("huge.png", "");
    std::filesystem::resize_file(assets_ / "huge.png", kMaxPictureFileBytes + 1);  // sparse
    for (const char* file : {"folder.png", "pipe.png", "endless.png", "huge.png"}) {
        SCOPED_TRACE(file);
        const std::size_t before = warnings().size();
        EXPECT_EQ(cache_.get(file), nullptr);
        ASSERT_EQ(warnings().size(), before + 1);
        EXPECT_EQ(warnings().back().rfind(std::string("bad picture ") + file + " (", 0), 0u)
            << warnings().back();
    }
    // The same in an atlas: its pictures are read side by side, and a pipe there hung the game.
    cache_.addAtlas({"pipe_in_atlas.png", "good.png"});
    ASSERT_EQ(::mkfifo((assets_ / "pipe_in_atlas.png").c_str(), 0600), 0);
    writeSolidPng("good.png", 2, 2, kRed);
    EXPECT_NE(cache_.get("good.png"), nullptr);
    EXPECT_EQ(cache_.get("pipe_in_atlas.png"), nullptr);
    EXPECT_EQ(warnings().back(), "bad picture pipe_in_atlas.png (not a regular file)");
}

}  // namespace
}  // namespace engine::test
