#pragma once
// The strokes of the hidden-object scenery: flat shapes with a soft rim a shade
// darker than their fill (the rooms' furniture style, lighter), wood grain,
// leafy crowns. Small things on shelves are drawn like the objects instead
// (object_shapes.h, knick_knacks.h), without rims.

#include <initializer_list>
#include <random>

#include "canvas.h"

namespace assetgen::scenery {

/// A rounded box with a soft rim.
void solid(cairo_t* cr, Box b, Colour c, double radius = 3);
void solidEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c);
/// Fills the current path with a soft rim.
void solidPath(cairo_t* cr, Colour c);
/// A closed polygon path through x0, y0, x1, y1...
void polygonPath(cairo_t* cr, std::initializer_list<double> xy);
/// Thin darker streaks along a wooden board.
void grain(cairo_t* cr, Box b, Colour wood, std::mt19937& rng);
/// A leafy mass of overlapping lumps filling roughly the ellipse (rx, ry).
void foliage(cairo_t* cr, double cx, double cy, double rx, double ry, Colour leaves, std::mt19937& rng);

}  // namespace assetgen::scenery
