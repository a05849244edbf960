/*
 * Turns simple shapes into Cairo paths and paints them. The solid helpers lay down a path and hand
 * it to fillAndOutline with a rim at shade 0.6 and width 2, so the common rim is decided here.
 * polygon differs in that it leaves its path unpainted for the caller to fill. Nothing is kept
 * between calls except the state of the cairo_t.
 */
#include "furniture_kit.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace assetgen::furniture {

void solid(cairo_t* cr, Box b, Colour c, double radius) {
    roundedRect(cr, b, radius);
    fillAndOutline(cr, c, shade(c, 0.6), 2);
}

void solidEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
    ellipsePath(cr, cx, cy, rx, ry);
    fillAndOutline(cr, c, shade(c, 0.6), 2);
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (Point p : points) {
        (first ? cairo_move_to : cairo_line_to)(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void solidPolygon(cairo_t* cr, std::initializer_list<Point> points, Colour c) {
    polygon(cr, points);
    fillAndOutline(cr, c, shade(c, 0.6), 2);
}

void glow(cairo_t* cr, double cx, double cy, double r, Colour c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(p);
}

void bookRow(cairo_t* cr, Box shelf, unsigned seed, Colour tint) {
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    const Colour colours[] = {rgb(170, 50, 45),  rgb(40, 90, 150),  rgb(60, 130, 70),
                              rgb(215, 170, 60), rgb(120, 70, 130), tint};
    double x = shelf.x + 3;
    while (x < shelf.right() - 8) {
        // The cap leaves 3 free at the end of the shelf. As the loop stops 8 short of that end,
        // even the last book is more than 5 wide and x keeps growing.
        const double w = std::min(shelf.right() - 3 - x, shelf.w * 0.04 + u(rng) * shelf.w * 0.05 + 4);
        const double h = shelf.h * (0.65 + u(rng) * 0.3);
        // The modulo keeps the index inside the six colours even if the draw rounds up to 1.
        solid(cr, {x, shelf.bottom() - h, w, h}, colours[size_t(u(rng) * 6) % 6], 1);
        x += w + (u(rng) < 0.15 ? shelf.w * 0.05 : 1);
    }
}

void legs(cairo_t* cr, double x0, double x1, double top, double h, double w, Colour c) {
    solid(cr, {x0, top, w, h}, c, 1);
    solid(cr, {x1 - w, top, w, h}, c, 1);
}

void pot(cairo_t* cr, Box b, Colour c) {
    solidPolygon(
        cr,
        {{b.x, b.y}, {b.right(), b.y}, {b.right() - b.w * 0.15, b.bottom()}, {b.x + b.w * 0.15, b.bottom()}},
        c);
    solid(cr, {b.x - 2, b.y, b.w + 4, b.h * 0.18}, shade(c, 0.85), 2);
}

}  // namespace assetgen::furniture
