// The picture a particle file carries: gzip-compressed PNG or TIFF, decoded
// from memory; anything else is refused.

#include "embedded_picture.h"

#include "encoders.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

Rgba firstPixel(SDL_Surface& rgba) {
    const std::vector<std::uint8_t> pixels = copyPixels(rgba);
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

TEST(EmbeddedPicture, DecodesGzippedPngAndTiff) {
    const Rgba kOrange{255, 128, 0, 255};
    const struct {
        const char* what;
        Bytes picture;
        bool gzip;
    } cases[] = {
        {"PNG", solidPng(3, 2, kOrange), true},
        {"TIFF", solidTiff(3, 2, kOrange), true},
        {"PNG in a zlib stream", solidPng(3, 2, kOrange), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture = decodeEmbeddedPicture(compressed(c.picture, c.gzip));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 3);
        EXPECT_EQ(picture->h, 2);
        EXPECT_EQ(firstPixel(*picture), kOrange);
    }
}

TEST(EmbeddedPicture, RefusesWhatIsNoCompressedPicture) {
    const Bytes png = solidPng(2, 2, kRed);
    const Bytes gzipped = compressed(png);
    const std::string text = "not a picture";
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"a picture not compressed", png},
        {"a cut-off stream", Bytes(gzipped.begin(), gzipped.begin() + std::ptrdiff_t(gzipped.size() / 2))},
        {"compressed text", compressed(Bytes(text.begin(), text.end()))},
        {"a picture wider than a texture", compressed(solidPng(kMaxCarriedPictureSide + 1, 1, kRed))},
        {"a picture taller than a texture", compressed(solidTiff(1, kMaxCarriedPictureSide + 1, kRed))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeEmbeddedPicture(c.bytes), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace engine::test
