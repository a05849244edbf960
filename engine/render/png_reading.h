#pragma once
// PNG files read with libpng itself, to the RGBA rows SDL_image and an RGBA32
// conversion give: the same transforms (16-bit channels cut to 8, palettes,
// grey and low bit depths expanded, a transparent colour or palette entry made
// alpha 0, opaque alpha added where the file has none, no gamma applied). The
// desktop reads its pictures so, and loads no SDL for them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Pixels as R, G, B, A bytes, rows top-down, tightly packed.
struct RgbaRows {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

/// Decodes the PNG held in `png`; empty when it is no PNG or does not decode
/// whole (a cut or damaged file). The caller weighs the header's size first:
/// this sets aside room for every pixel the header claims.
std::optional<RgbaRows> readPngAsRgba(std::span<const std::uint8_t> png);

}  // namespace engine
