#pragma once
// The colours a hidden object is drawn in. The scene's palette offers the
// candidates; each is tried on the object where it stands, in the scene's light,
// and the one whose visibility comes closest to the level's aim wins, provided it
// clears the level's minimum. So an easy level's key is picked out in a colour far
// from the books behind it, a hard level's in one only a little lighter.

#include <random>

#include "canvas.h"
#include "hunt_themes.h"
#include "level_plan.h"
#include "object_visibility.h"
#include "scene_light.h"

namespace assetgen {

struct ObjectPaint {
    Colour main;
    Colour second;
};

/// The pixel of the picture under the top-left corner of `object`'s sprite.
PixelOrigin spriteOriginOf(const PlannedObject& object);

/// Draws `object` as the picture shows it (no outline, tilted, lit where it
/// stands) into `sprite`, a canvas of its sprite's size.
void paintSceneSprite(Canvas& sprite, const PlannedObject& object, const ObjectPaint& paint,
                      const LightMap& light);

/// How visible `object` is in `paint` over `picture` (see object_visibility.h).
double visibilityOf(const PlannedObject& object, const ObjectPaint& paint, const RgbaImage& picture,
                    const LightMap& light, int step = 1);

/// The palette colours that bring `object` closest to visibility `aim` over
/// `picture`, never below `minimum` while any candidate reaches it.
ObjectPaint chooseCamouflage(const PlannedObject& object, const RgbaImage& picture, const LightMap& light,
                             const HuntPalette& palette, double aim, double minimum, std::mt19937& rng);

}  // namespace assetgen
