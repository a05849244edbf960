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
/// The size a JPEG's frame header claims (baseline, progressive or any other
/// frame), read before any decoder sets aside room for its pixels; empty when
/// the bytes do not begin as a JPEG or its first scan comes before a frame header.
std::optional<PictureDimensions> readJpegSize(std::span<const std::uint8_t> jpeg);
/// True when a JPEG's segments and scans run on to its end marker: a decoder
/// given a cut file makes up the missing rows, where the game wants no picture.
bool isWholeJpeg(std::span<const std::uint8_t> jpeg);
/// The size a PNG's or a JPEG's header claims, told apart by the bytes (never
/// by the name); empty for anything else.
std::optional<PictureDimensions> readPictureSize(std::span<const std::uint8_t> bytes);
/// Decodes a PNG, or a whole JPEG, held in memory as RGBA32 (a JPEG opaque);
/// null for anything else.
SurfacePtr decodePictureAsRgba(std::span<const std::uint8_t> bytes);
/// Decodes a PNG or TIFF held in memory as RGBA32; null for anything else.
SurfacePtr loadPngOrTiffAsRgba(std::span<const std::uint8_t> bytes);
/// Converts any surface to RGBA32 (byte order R, G, B, A); null on failure.
SurfacePtr convertToRgba(SDL_Surface* surface);
/// The pixels of an RGBA32 surface, tightly packed, rows top-down.
std::vector<std::uint8_t> copyPixels(SDL_Surface& rgba);

}  // namespace engine
