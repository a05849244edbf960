#pragma once
// Building the four corners of a textured quad from a node's transform.

#include "engine/core/types.h"
#include "engine/render/renderer.h"

namespace engine {

/// Texture coordinates of a quad; v = 0 is the top row of the picture.
struct UvRect {
    float left = 0, bottom = 1, right = 1, top = 0;
};

class Texture;

/// `local` (fractions of the picture) as coordinates in the GL texture the
/// picture is in: the same for a texture of its own, its area of an atlas sheet.
UvRect uvWithin(const Texture& texture, const UvRect& local = {});

struct QuadColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// `color` with `opacity` folded in, premultiplied (for Blend::Premultiplied).
QuadColor premultipliedColor(Color3B color, std::uint8_t opacity);

/// The vertex colour a blend mode wants: premultiplied for Blend::Premultiplied,
/// straight (opacity only in alpha) for the others.
QuadColor colorForBlend(Blend blend, Color3B color, std::uint8_t opacity);

/// Fills `out` (bottom-left, bottom-right, top-left, top-right) with the
/// content-space rectangle `local` mapped through `world`.
void makeQuad(const Affine& world, const Rect& local, const UvRect& uv, QuadColor color, Vertex (&out)[4]);

}  // namespace engine
