#pragma once
// SDL surfaces as RAII values, and the conversions the loaders need.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct PictureDimensions {
    std::uint32_t width = 0, height = 0;
};

/// The size a PNG's header claims, read before any decoder sets aside room for
/// its pixels; empty when the bytes do not begin as a PNG.
std::optional<PictureDimensions> readPngSize(std::span<const std::uint8_t> png);
/// Decodes a PNG held in memory (and only a PNG) as RGBA32; null for anything else.
SurfacePtr decodePngAsRgba(std::span<const std::uint8_t> png);
/// Decodes a PNG or TIFF held in memory as RGBA32; null for anything else.
SurfacePtr loadPngOrTiffAsRgba(std::span<const std::uint8_t> bytes);
/// Converts any surface to RGBA32 (byte order R, G, B, A); null on failure.
SurfacePtr convertToRgba(SDL_Surface* surface);
/// The pixels of an RGBA32 surface, tightly packed, rows top-down.
std::vector<std::uint8_t> copyPixels(SDL_Surface& rgba);

}  // namespace engine
