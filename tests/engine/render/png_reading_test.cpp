// The desktop reads its PNG pictures with libpng itself; every pixel must be
// what SDL_image and an RGBA32 conversion gave before, for the whole pack and
// for every kind of PNG a picture could be saved as.
#include "png_reading.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "surface.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The path the game took before: SDL_image's reader, then SDL's conversion.
std::optional<RgbaRows> readThroughSdlImage(std::span<const std::uint8_t> png) {
    SurfacePtr rgba = decodePictureAsRgba(png);
    if (!rgba) return std::nullopt;
    return RgbaRows{copyPixels(*rgba), rgba->w, rgba->h};
}

void expectSamePixels(std::span<const std::uint8_t> png, const std::string& what) {
    const std::optional<RgbaRows> direct = readPngAsRgba(png);
    const std::optional<RgbaRows> before = readThroughSdlImage(png);
    ASSERT_EQ(direct.has_value(), before.has_value()) << what;
    if (!direct) return;
    EXPECT_EQ(direct->width, before->width) << what;
    EXPECT_EQ(direct->height, before->height) << what;
    EXPECT_TRUE(direct->pixels == before->pixels) << what << ": the pixels differ";
}

Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PngReading, EveryPictureOfThePackReadsAsSdlImageReadIt) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CASOLARA_BUILT_PACK)) {
        if (entry.path().extension() != ".png") continue;
        const Bytes png = fileBytes(entry.path());
        expectSamePixels(png, entry.path().filename().string());
        ++pictures;
    }
    EXPECT_GT(pictures, 100) << "the pack at " << CASOLARA_BUILT_PACK << " holds too few pictures";
}

// A PNG of one kind, its samples made from the pixel's place so that every
// value a channel can hold turns up.
struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced = false;
    std::vector<std::uint8_t> paletteAlphas = {};  // a palette's tRNS entries
    bool transparentColour = false;                // a tRNS colour key (grey or RGB)
};

void writeToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes encodePng(const PngKind& kind, int width, int height) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, writeToBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int levels = 1 << kind.bitDepth;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(static_cast<std::size_t>(levels));
        for (int i = 0; i < levels; ++i)
            palette[std::size_t(i)] = {png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 5 + 3)};
        png_set_PLTE(png, info, palette.data(), levels);
        if (!kind.paletteAlphas.empty())
            png_set_tRNS(png, info, kind.paletteAlphas.data(), int(kind.paletteAlphas.size()), nullptr);
    }
    png_color_16 key{};
    if (kind.transparentColour) {
        key.red = key.green = key.blue = key.gray = png_uint_16(3);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    if (kind.bitDepth == 16) png_set_swap(png);  // the samples below are written little-endian

    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<Bytes> rows(std::size_t(height), Bytes(rowBytes, 0));
    for (int y = 0; y < height; ++y) {
        Bytes& row = rows[std::size_t(y)];
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Every few pixels hits the colour key exactly.
                const unsigned sample = (x + y) % 5 == 0
                                            ? 3u % unsigned(levels)
                                            : unsigned(x * 7 + y * 13 + c * 29) % unsigned(levels);
                const std::size_t at = std::size_t(x * channels + c);
                if (kind.bitDepth == 16) {
                    const unsigned wide = sample * 257u;
                    row[at * 2] = std::uint8_t(wide & 0xff);
                    row[at * 2 + 1] = std::uint8_t(wide >> 8);
                } else if (kind.bitDepth == 8) {
                    row[at] = std::uint8_t(sample);
                } else {
                    const std::size_t bit = at * std::size_t(kind.bitDepth);
                    row[bit / 8] |= std::uint8_t(sample << (8 - kind.bitDepth - bit % 8));
                }
            }
    }
    std::vector<png_bytep> rowStarts;
    for (Bytes& row : rows) rowStarts.push_back(row.data());
    png_write_image(png, rowStarts.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A grey picture with a transparent grey is left out: SDL_image made a
// two-channel surface of it that SDL could not convert, where this gives grey
// with that one shade transparent. So is a 16-bit picture with a transparent
// colour: SDL_image matched the key on a cut byte, this on the whole sample.
TEST(PngReading, EveryKindOfPngReadsAsSdlImageReadIt) {
    const PngKind kinds[] = {
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey, 8 bits", PNG_COLOR_TYPE_GRAY, 8},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha, 8 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"palette, 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette, 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette, 8 bits", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette, one entry transparent", PNG_COLOR_TYPE_PALETTE, 4, false, {255, 255, 0, 255}},
        {"palette, entries half transparent", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 64, 128, 255, 200}},
        {"RGB, 8 bits", PNG_COLOR_TYPE_RGB, 8},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"RGB, a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, {}, true},
        {"RGBA, 8 bits", PNG_COLOR_TYPE_RGBA, 8},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGBA, 16},
        {"RGBA, interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
        {"palette, interlaced", PNG_COLOR_TYPE_PALETTE, 2, true},
    };
    for (const PngKind& kind : kinds) {
        const Bytes png = encodePng(kind, 37, 23);
        ASSERT_FALSE(png.empty()) << kind.name;
        ASSERT_TRUE(readPngAsRgba(png).has_value()) << kind.name << " does not read";
        expectSamePixels(png, kind.name);
    }
}

TEST(PngReading, ADamagedFileGivesNoPicture) {
    const Bytes whole = encodePng({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, 64, 48);
    ASSERT_TRUE(readPngAsRgba(whole).has_value());
    Bytes flipped = whole;
    flipped[flipped.size() / 2] ^= 0x5a;  // inside the picture's data: its check fails
    const struct {
        const char* name;
        Bytes bytes;
    } damaged[] = {
        {"cut in its data", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2))},
        {"cut in its header", Bytes(whole.begin(), whole.begin() + 20)},
        {"a byte of its data changed", flipped},
        {"no PNG at all", Bytes(64, 0x42)},
        {"nothing", Bytes{}},
    };
    for (const auto& d : damaged) {
        EXPECT_FALSE(readPngAsRgba(d.bytes).has_value()) << d.name;
        EXPECT_FALSE(readThroughSdlImage(d.bytes).has_value()) << d.name << ", before";
    }
}

}  // namespace
}  // namespace engine
