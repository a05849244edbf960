#pragma once
// The strokes the furniture painters share: filled shapes with a darker rim,
// glows, rows of books, legs and pots, and the few colours every room uses.

#include <initializer_list>

#include "furniture.h"

namespace assetgen::furniture {

inline constexpr Colour kWhite = rgb(255, 255, 255);
inline constexpr Colour kGlass = rgb(200, 230, 245, 0.85);
inline constexpr Colour kDark = rgb(60, 45, 40);

/// A filled shape with a darker rim, the basic stroke of every painter.
void solid(cairo_t* cr, Box b, Colour c, double radius = 3);

/// An ellipse filled and rimmed the same way.
void solidEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c);

/// A closed path through `points`.
void polygon(cairo_t* cr, std::initializer_list<Point> points);

/// A polygon filled and rimmed the same way.
void solidPolygon(cairo_t* cr, std::initializer_list<Point> points, Colour c);

/// A soft glow, for lamps.
void glow(cairo_t* cr, double cx, double cy, double r, Colour c);

/// Books standing on a shelf, in random colours and heights.
void bookRow(cairo_t* cr, Box shelf, unsigned seed, Colour tint);

/// A pair of legs `w` wide and `h` tall from `top`: one at `x0`, one ending at `x1`.
void legs(cairo_t* cr, double x0, double x1, double top, double h, double w, Colour c);

/// A flower pot narrowing to its foot, with a rim.
void pot(cairo_t* cr, Box b, Colour c);

}  // namespace assetgen::furniture
