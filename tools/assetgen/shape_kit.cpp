/*
 * Lays the paths of the object drawings and paints them. The shape functions only add to the
 * current path, which finish() or stroke() then paints; ObjectColours decides whether finish()
 * adds an ink rim and how far own() moves a fixed colour toward the tint.
 */
#include "shape_kit.h"

#include <cmath>

namespace assetgen::kit {

void finish(cairo_t* cr, Colour fill, const ObjectColours& c) {
    if (c.outlined) {
        fillAndOutline(cr, fill, c.ink, kLine);
        return;
    }
    setColour(cr, fill);
    cairo_fill(cr);
}

Colour own(const ObjectColours& c, Colour fixed) {
    const Colour toned = mix(fixed, c.tint, c.tintAmount);
    // Alpha comes from the fixed colour, so a translucent highlight stays as translucent after
    // toning.
    return {toned.r, toned.g, toned.b, fixed.a};
}

void circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipsePath(cr, x, y, rx, ry);
}

void poly(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        cairo_line_to(cr, p[i], p[i + 1]);
    }
    cairo_close_path(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect(cr, {x, y, w, h}, r);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // The first point faces straight up, since y grows downward. Five points make ten corners
        // 36 degrees apart, outer and inner by turns.
        const double a = -M_PI / 2 + i * M_PI / points;
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void stroke(cairo_t* cr, Colour col, double width) {
    setColour(cr, col);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace assetgen::kit
