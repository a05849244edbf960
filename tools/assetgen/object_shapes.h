#pragma once
// The library of hidden objects: thirty-six things of clearly different shapes
// (a key, a cup, a star, a bell, an umbrella...). Every level shows thirty of them,
// in its own colours, both in the picture and on the panel.

#include "canvas.h"

#include <vector>

namespace assetgen {

struct ObjectColours {
    Colour main;
    Colour second;
    Colour line = rgb(45, 30, 25);
};

struct ObjectShape {
    const char* name;
    // Paints the object upright into the 100 x 100 box at the origin.
    void (*paint)(cairo_t* cr, const ObjectColours& colours);
};

const std::vector<ObjectShape>& objectShapes();

/// Draws `shape` into `target`, turned by `degrees` about its centre.
void drawObject(cairo_t* cr, const ObjectShape& shape, const ObjectColours& colours, Box target, double degrees);

}  // namespace assetgen
