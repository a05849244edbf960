#include "surface.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace engine {

std::optional<PictureDimensions> readPngSize(std::span<const std::uint8_t> png) {
    // The signature, then the header chunk, which must come first: its length (13) and type.
    constexpr std::uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // 16 bytes of signature and chunk start plus 8 for width and height make 24, the least this
    // function can work with.
    if (png.size() < sizeof kStart + 8 || !std::equal(std::begin(kStart), std::end(kStart), png.begin()))
        return std::nullopt;
    // PNG stores integers high byte first: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    const auto bigEndianAt = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
               std::uint32_t(png[at + 2]) << 8 | std::uint32_t(png[at + 3]);
    };
    return PictureDimensions{bigEndianAt(16), bigEndianAt(20)};
}

namespace {

// A JPEG's markers: 0xFF and a code. These stand alone (no length follows):
// the start and end of the picture, the restart markers, and TEM.
constexpr std::uint8_t kStartOfImage = 0xd8, kEndOfImage = 0xd9, kStartOfScan = 0xda;

bool isStandaloneMarker(std::uint8_t code) {
    return code == 0x01 || (code >= 0xd0 && code <= kEndOfImage);
}

// The frame headers SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share their range.
bool isFrameHeader(std::uint8_t code) {
    return code >= 0xc0 && code <= 0xcf && code != 0xc4 && code != 0xc8 && code != 0xcc;
}

bool beginsAsJpeg(std::span<const std::uint8_t> jpeg) {
    return jpeg.size() >= 3 && jpeg[0] == 0xff && jpeg[1] == kStartOfImage && jpeg[2] == 0xff;
}

// Walks a JPEG's segments from its start, calling `segment(code, at, length)`
// for each segment with a length (`at` is where its length begins) until it
// returns false; after a scan's header, steps over the scan's coded data to the
// next marker. True when the walk reached the end marker.
template <typename Segment>
bool walkJpeg(std::span<const std::uint8_t> jpeg, Segment segment) {
    if (!beginsAsJpeg(jpeg)) return false;
    std::size_t at = 2;
    while (at < jpeg.size()) {
        if (jpeg[at] != 0xff) return false;
        while (at < jpeg.size() && jpeg[at] == 0xff) ++at;  // fill bytes before a marker's code
        if (at >= jpeg.size()) return false;
        const std::uint8_t code = jpeg[at++];
        if (code == kEndOfImage) return true;
        if (isStandaloneMarker(code)) continue;
        if (at + 2 > jpeg.size()) return false;
        const std::size_t length = std::size_t(jpeg[at]) << 8 | jpeg[at + 1];
        if (length < 2 || at + length > jpeg.size()) return false;
        if (!segment(code, at, length)) return false;
        at += length;
        if (code != kStartOfScan) continue;
        // Coded data: a 0xFF in it is followed by 0 (a stuffed byte) or a restart marker.
        while (at + 1 < jpeg.size() &&
               !(jpeg[at] == 0xff && jpeg[at + 1] != 0 && !(jpeg[at + 1] >= 0xd0 && jpeg[at + 1] <= 0xd7)))
            ++at;
        if (at + 1 >= jpeg.size()) return false;
    }
    return false;
}

}  // namespace

std::optional<PictureDimensions> readJpegSize(std::span<const std::uint8_t> jpeg) {
    std::optional<PictureDimensions> size;
    walkJpeg(jpeg, [&](std::uint8_t code, std::size_t at, std::size_t length) {
        if (code == kStartOfScan) return false;  // a scan before any frame header
        if (!isFrameHeader(code)) return true;
        // The length, the sample precision, then the height and the width.
        if (length >= 8)
            size = PictureDimensions{std::uint32_t(jpeg[at + 5]) << 8 | jpeg[at + 6],
                                     std::uint32_t(jpeg[at + 3]) << 8 | jpeg[at + 4]};
        return false;
    });
    return size;
}

bool isWholeJpeg(std::span<const std::uint8_t> jpeg) {
    return walkJpeg(jpeg, [](std::uint8_t, std::size_t, std::size_t) { return true; });
}

std::optional<PictureDimensions> readPictureSize(std::span<const std::uint8_t> bytes) {
    if (beginsAsJpeg(bytes)) return readJpegSize(bytes);
    return readPngSize(bytes);
}

SurfacePtr decodePictureAsRgba(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    const bool jpeg = beginsAsJpeg(bytes);
    if (jpeg && !isWholeJpeg(bytes)) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!memory) return nullptr;
    SurfacePtr loaded;
    // IMG_Load would guess other formats from the contents; our pictures are PNG or JPEG only.
    if (jpeg && IMG_isJPG(memory))
        loaded.reset(IMG_LoadJPG_RW(memory));
    else if (IMG_isPNG(memory))
        loaded.reset(IMG_LoadPNG_RW(memory));
    SDL_RWclose(memory);
    if (!loaded) return nullptr;
    return convertToRgba(loaded.get());
}

SurfacePtr loadPngOrTiffAsRgba(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!memory) return nullptr;
    SurfacePtr loaded;
    // Each probe puts the stream back where it was, so the next probe or the loader starts at the
    // first byte.
    if (IMG_isPNG(memory))
        loaded.reset(IMG_LoadPNG_RW(memory));
    else if (IMG_isTIF(memory))
        loaded.reset(IMG_LoadTIF_RW(memory));
    SDL_RWclose(memory);
    if (!loaded) return nullptr;
    return convertToRgba(loaded.get());
}

SurfacePtr convertToRgba(SDL_Surface* surface) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
}

std::vector<std::uint8_t> copyPixels(SDL_Surface& rgba) {
    const std::size_t rowBytes = std::size_t(rgba.w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * std::size_t(rgba.h));
    SDL_LockSurface(&rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba.pixels);
    // SDL may pad its rows, so pitch can exceed width * 4; copying row by row drops the padding.
    for (int y = 0; y < rgba.h; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * rowBytes, src + std::size_t(y) * std::size_t(rgba.pitch),
                    rowBytes);
    SDL_UnlockSurface(&rgba);
    return pixels;
}

}  // namespace engine
