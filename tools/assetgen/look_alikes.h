#pragma once
// Look-alikes round each hidden object: knick-knacks and the scene's ornaments
// of a similar outline, painted in the object's own colours just beside it, so
// that a glance at the right colour finds several candidates. They are never one
// of the level's thirty shapes, and they keep off the middle of every object, so
// each object's own pixels still cover scenery rather than a twin.

#include <vector>

#include "camouflage.h"
#include "scene_canvas.h"

namespace assetgen {

/// Paints the look-alikes of every object in `paints` (object n at index n - 1).
void paintLookAlikes(SceneCanvas& scene, const std::vector<ObjectPaint>& paints);

}  // namespace assetgen
