#pragma once
// Small things that fill the scenery's shelves, beds and piles: balls, jars,
// brushes, parcels, shells... None of them is one of the hidden objects, but each
// has the rough outline of some of them, so they serve as look-alikes: a ball
// beside the apple, a brush beside the key. They are drawn like the objects in
// the picture (no outline, in the scene's colours).

#include <vector>

#include "object_shapes.h"

namespace assetgen {

const std::vector<ObjectShape>& knickKnacks();

}  // namespace assetgen
