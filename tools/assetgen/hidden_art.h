#pragma once
// The hidden-object levels as drawn: a busy picture per level and its thirty
// objects, each a different shape, standing where the game's placement table
// puts them.

#include "object_shapes.h"

#include <string>

namespace assetgen {

// How object `object` of `level` looks: which shape, its colours, size and tilt.
struct HiddenObjectLook {
    const ObjectShape* shape;
    ObjectColours colours;
    double size;     // the side of its square in the picture, in design units
    double degrees;  // its tilt in the picture (the panel shows it upright)
};

HiddenObjectLook hiddenObjectLook(int level, int object);

/// Paints level `level`'s picture (without the objects, which are sprites of
/// their own) into a 1024 x 768 canvas.
void paintHiddenBackground(cairo_t* cr, int level);

void writeHiddenBackground(const std::string& folder, int level);
/// Writes the thirty object pictures and thirty panel pictures of a level.
void writeHiddenObjects(const std::string& folder, int level);

}  // namespace assetgen
