/*
 * Draws the basic shapes of the scenery: rimmed boxes and ellipses, wood streaks and leaf masses.
 * The solid shapes lay a path and pass it to solidPath(), which rims it in a darker shade of its
 * own fill. grain() and foliage() scatter their strokes with the caller's generator and so move
 * its sequence on.
 */
#include "scenery_kit.h"

#include <cmath>

namespace assetgen::scenery {

namespace {

constexpr double kRim = 1.6;
constexpr double kRimShade = 0.68;

double uniform(std::mt19937& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

}  // namespace

void solidPath(cairo_t* cr, Colour c) {
    fillAndOutline(cr, c, shade(c, kRimShade), kRim);
}

void solid(cairo_t* cr, Box b, Colour c, double radius) {
    roundedRect(cr, b, radius);
    solidPath(cr, c);
}

void solidEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
    ellipsePath(cr, cx, cy, rx, ry);
    solidPath(cr, c);
}

void polygonPath(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    // At least one x, y pair is required; a lone number at the end is ignored.
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        cairo_line_to(cr, p[i], p[i + 1]);
    }
    cairo_close_path(cr);
}

void grain(cairo_t* cr, Box b, Colour wood, std::mt19937& rng) {
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    const bool across = b.w >= b.h;
    const double length = across ? b.w : b.h, depth = across ? b.h : b.w;
    // Each streak gets its own band, so they never bunch up: a board 200 x 21 has three bands 7
    // deep.
    const int streaks = std::max(1, int(depth / 7));
    for (int i = 0; i < streaks; ++i) {
        const double at = (i + uniform(rng, 0.2, 0.8)) * depth / streaks;
        // A streak can run to 1.1 times the length (0.4 + 0.7); the clip cuts it at the board's
        // end, and the restore lifts that clip again.
        const double from = uniform(rng, 0, length * 0.4),
                     to = from + uniform(rng, length * 0.3, length * 0.7);
        if (across) {
            line(cr, b.x + from, b.y + at, b.x + to, b.y + at, shade(wood, 0.86), 1.2);
        } else {
            line(cr, b.x + at, b.y + from, b.x + at, b.y + to, shade(wood, 0.86), 1.2);
        }
    }
    cairo_restore(cr);
}

void foliage(cairo_t* cr, double cx, double cy, double rx, double ry, Colour leaves, std::mt19937& rng) {
    // Darker lumps behind, lighter ones in front and on top, as if lit from above.
    const int lumps = std::max(6, int((rx + ry) / 9));
    for (int layer = 0; layer < 3; ++layer) {
        const double tone = 0.78 + 0.13 * layer;
        // With rx 60 and ry 30 there are 10 lumps at the back, then 5, then 3.
        for (int i = 0; i < lumps / (layer + 1); ++i) {
            // The square root spreads lumps evenly over the area instead of crowding the centre.
            // Later layers reach less far out, so darker lumps still show round the edge.
            const double a = uniform(rng, 0, 2 * M_PI),
                         d = std::sqrt(uniform(rng, 0, 1)) * (1.0 - 0.22 * layer);
            const double x = cx + std::cos(a) * rx * d * 0.78;
            const double y = cy + std::sin(a) * ry * d * 0.78 - layer * ry * 0.08;
            const double r = std::min(rx, ry) * uniform(rng, 0.26, 0.42);
            solidEllipse(cr, x, y, r, r * 0.88, shade(leaves, tone * uniform(rng, 0.95, 1.05)));
        }
    }
}

}  // namespace assetgen::scenery
