#pragma once
// The pen the object and knick-knack drawings share: paths in their 100 x 100 box,
// and fills that the panel rims in ink and the picture leaves plain.

#include <initializer_list>

#include "object_shapes.h"

namespace assetgen::kit {

inline constexpr double kLine = 3.0;

/// Fills the current path; on the panel, also rims it in ink.
void finish(cairo_t* cr, Colour fill, const ObjectColours& c);

/// A colour of the drawing itself (a white highlight, a grey blade): on the panel
/// as drawn, in the picture drawn toward the object's own tone.
Colour own(const ObjectColours& c, Colour fixed);

void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
/// A closed polygon through x0, y0, x1, y1...
void poly(cairo_t* cr, std::initializer_list<double> xy);
void box(cairo_t* cr, double x, double y, double w, double h, double r = 3);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void stroke(cairo_t* cr, Colour col, double width);

/// A stroked part (a handle, a ring) of `width` in `col`; on the panel it gets an
/// ink rim, so `path` is laid twice.
template <typename Path>
void rimmedStroke(cairo_t* cr, const ObjectColours& c, Colour col, double width, Path&& path) {
    if (c.outlined) {
        path();
        stroke(cr, c.ink, width + kLine * 1.7);
    }
    path();
    stroke(cr, col, width);
}

}  // namespace assetgen::kit
