/*
 * Decodes PNG and TIFF bytes through SDL_image and brings them to one pixel layout, RGBA32, from
 * which copyPixels() makes a plain byte array. readPngSize() uses no decoder and looks at the
 * first 24 bytes only. Both decoders read the caller's bytes in place, so the span has to stay
 * alive until they return.
 */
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

SurfacePtr decodePngAsRgba(std::span<const std::uint8_t> png) {
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (png.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(png.data(), int(png.size()));
    if (!memory) return nullptr;
    SurfacePtr loaded;
    // IMG_Load would guess other formats from the contents; our pictures are PNG only.
    if (IMG_isPNG(memory)) loaded.reset(IMG_LoadPNG_RW(memory));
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
