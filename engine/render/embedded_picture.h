#pragma once
// The picture a particle file may carry inside itself ("textureImageData"),
// for files saved without the picture beside them: a gzip-compressed PNG or
// TIFF.

#include <cstdint>
#include <span>

#include "surface.h"

namespace engine {

/// The widest and tallest picture a particle file may carry (a texture side).
inline constexpr int kMaxCarriedPictureSide = 4096;

/// The picture as RGBA32; null when the bytes do not inflate to a PNG or TIFF,
/// or to one wider or taller than kMaxCarriedPictureSide.
SurfacePtr decodeEmbeddedPicture(std::span<const std::uint8_t> gzipped);

}  // namespace engine
