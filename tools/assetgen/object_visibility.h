#pragma once
// How clearly a hidden object stands out from the picture behind it. The object
// is a sprite drawn over the level's background; its visibility is the median,
// over the sprite's opaque pixels, of the CIEDE2000 difference between what the
// screen shows there with the object and without it. An object painted in the
// very colours it covers scores 0 however its outline runs; one that differs from
// its surroundings over most of its body scores high. The median rather than the
// mean, so that a few loud pixels cannot make a camouflaged body count as seen.

#include "rgba_image.h"

namespace assetgen {

// The picture pixel under a sprite's top-left corner.
struct PixelOrigin {
    int x = 0;
    int y = 0;
};

/// Where the game puts a `width` x `height` sprite centred on the design-frame
/// place (x, y) (origin bottom left, y up) of a 1024 x 768 picture.
PixelOrigin spriteOrigin(double x, double y, int width, int height);

struct Visibility {
    double median = 0.0;  // the measure
    double mean = 0.0;
    int pixels = 0;  // opaque sprite pixels that fell inside the picture
};

/// A sprite pixel counts as opaque from this alpha on.
inline constexpr int kOpaqueAlpha = 128;

/// The visibility of `sprite` drawn over the opaque `background` at `origin`.
/// `step` > 1 samples every step-th pixel in both directions, for quick estimates.
Visibility objectVisibility(const RgbaImage& background, const RgbaImage& sprite, PixelOrigin origin,
                            int step = 1);

}  // namespace assetgen
