/*
 * Paints the surfaces of a room and the rug on its floor. The wall and floor painters clip to the
 * frame's four-cornered shape, fill it with a gradient, run a pattern loosely over the edges and
 * finish with a soft shadow before lifting the clip. The rug is not clipped: it works out its
 * borders and motifs by interpolating between its own corners, so they follow its perspective.
 * Numbers outside the listed styles give a plain version.
 */
#include <array>

#include "furniture_kit.h"
#include "furniture_painters.h"

namespace assetgen::furniture {

namespace {

// Gives a at t = 0 and b at t = 1, and does not clamp t.
Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Only builds the path; the caller must clip to it or paint it.
void quadPath(cairo_t* cr, const ItemFrame& f) {
    polygon(cr, {f.quad[0], f.quad[1], f.quad[2], f.quad[3]});
}

}  // namespace

void wall(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    cairo_save(cr);
    quadPath(cr, f);
    // The clip lets the loops below overshoot the quad. It can only be widened again by the
    // cairo_restore at the end, so an early return between the two would leave later drawing cut
    // off.
    cairo_clip(cr);
    fillRoundedGradient(cr, b, 0, shade(l.main, 1.08), shade(l.main, 0.92));
    switch (l.style) {
        case 1:  // striped paper
            // One repeat is 56 wide: a 24 band, then a 32 gap with a thin line at 40, its exact
            // middle.
            for (double x = b.x; x < b.right(); x += 56) {
                cairo_rectangle(cr, x, b.y, 24, b.h);
                setColour(cr, mix(l.main, l.trim, 0.45));
                cairo_fill(cr);
                line(cr, x + 40, b.y, x + 40, b.bottom(), mix(l.main, l.accent, 0.5), 2);
            }
            break;
        case 2:  // a paper of little diamonds and dots
            for (double y = b.y + 20; y < b.bottom(); y += 48) {
                // Odd rows start half a repeat to the right, which puts their diamonds below the
                // dots of the row above. The rows begin at offsets 20 and 68, which divide by 48
                // to 0 and 1.
                for (double x = b.x + ((int((y - b.y) / 48) % 2) ? 24 : 0); x < b.right() + 24; x += 48) {
                    polygon(cr, {{x, y - 10}, {x + 8, y}, {x, y + 10}, {x - 8, y}});
                    setColour(cr, mix(l.main, l.trim, 0.6));
                    cairo_fill(cr);
                    fillCircle(cr, x + 24, y, 3, mix(l.main, l.accent, 0.6));
                }
            }
            break;
        case 3: {  // wood panelling below a painted upper wall
            const double rail = b.y + b.h * 0.55;
            cairo_rectangle(cr, b.x, rail, b.w, b.bottom() - rail);
            setColour(cr, l.trim);
            cairo_fill(cr);
            for (double x = b.x + 10; x < b.right(); x += 90) {
                // Frames are 70 wide in steps of 90 and keep 20 clear above and below. With b.h =
                // 400 the panelling is 180 tall and each frame 140.
                strokeRounded(cr, {x, rail + 20, 70, b.bottom() - rail - 40}, 4, shade(l.trim, 0.75), 3);
            }
            // The rail straddles the seam, 8 above and 4 below, so it has to follow the panelling
            // fill.
            cairo_rectangle(cr, b.x, rail - 8, b.w, 12);
            setColour(cr, shade(l.trim, 0.8));
            cairo_fill(cr);
            for (double x = b.x + 40; x < b.right(); x += 140) {
                fillCircle(cr, x, b.y + b.h * 0.25, 5, mix(l.main, l.accent, 0.5));
            }
            break;
        }
        default:  // plain paint
            break;
    }
    // The shadow of the ceiling at the top.
    fillRoundedGradient(cr, {b.x, b.y, b.w, 40}, 0, rgb(0, 0, 0, 0.18), rgb(0, 0, 0, 0));
    cairo_restore(cr);
}

void floorPiece(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    cairo_save(cr);
    quadPath(cr, f);
    cairo_clip(cr);
    fillRoundedGradient(cr, b, 0, shade(l.main, 0.85), shade(l.main, 1.05));
    switch (l.style) {
        case 1: {  // boards that run away from the viewer
            const double cx = b.cx();
            // Far ends are drawn in to 60% of their distance from the centre, so the loop starts
            // and stops a full width outside. In a box 1000 wide, boards begun only inside it
            // would reach just 200 to 800 at the back and leave both corners bare.
            for (double x = b.x - b.w; x < b.right() + b.w; x += 70) {
                line(cr, cx + (x - cx) * 0.6, b.y, x, b.bottom(), shade(l.main, 0.7), 2);
            }
            for (double y = b.y + 18; y < b.bottom(); y += 26) {
                line(cr, b.x, y, b.right(), y, shade(l.main, 0.82), 1);
            }
            break;
        }
        case 2:  // chequered tiles
            for (int row = 0; row * 40 < b.h; ++row) {
                for (int col = 0; col * 64 < b.w + 64; ++col) {
                    if ((row + col) % 2 == 0) {
                        // Only squares with an even row and column sum join the path, and the
                        // single fill after the loops paints them together; the others keep the
                        // gradient.
                        cairo_rectangle(cr, b.x + col * 64 - (row % 2) * 0, b.y + row * 40, 64, 40);
                    }
                }
            }
            setColour(cr, l.trim);
            cairo_fill(cr);
            break;
        case 3:  // herringbone parquet
            // Both loops run past the box so that the clip, not the end of the pattern, forms the
            // edge.
            for (double y = b.y; y < b.bottom() + 30; y += 30) {
                for (double x = b.x - 30; x < b.right() + 30; x += 60) {
                    polygon(cr, {{x, y}, {x + 30, y - 15}, {x + 36, y - 9}, {x + 6, y + 6}});
                    setColour(cr, mix(l.main, l.trim, 0.5));
                    cairo_fill(cr);
                    polygon(cr, {{x + 30, y + 15}, {x + 60, y}, {x + 54, y - 6}, {x + 24, y + 9}});
                    setColour(cr, shade(l.trim, 0.9));
                    cairo_fill(cr);
                }
            }
            break;
        default:  // bare screed with a few joints
            for (double x = b.x + 128; x < b.right(); x += 256) {
                line(cr, x, b.y, x - 30, b.bottom(), shade(l.main, 0.9), 1.5);
            }
            break;
    }
    // Laid over the pattern, so the tiles or boards darken towards the back wall too.
    fillRoundedGradient(cr, {b.x, b.y, b.w, 24}, 0, rgb(0, 0, 0, 0.2), rgb(0, 0, 0, 0));
    cairo_restore(cr);
}

void rug(cairo_t* cr, const ItemFrame& f, const Look& l) {
    Point q[4] = {f.quad[0], f.quad[1], f.quad[2], f.quad[3]};
    // Corners 0 and 1 are the back and front of the left side, so equal x values mean that side is
    // upright.
    const bool flat = q[0].x == q[1].x;  // a plain rectangle: give it some perspective
    if (flat) {
        const double in = f.box.w * 0.08;
        // Corners 0 and 3 move inwards by 8% of the width each: a rug 200 wide keeps its front
        // edge but has a back edge of 168.
        q[0].x += in;
        q[3].x -= in;
    }
    polygon(cr, {q[0], q[1], q[2], q[3]});
    fillAndOutline(cr, l.main, shade(l.main, 0.55), 3);
    auto ring = [&](double t) {
        // The midpoint of the two diagonals' midpoints is the average of the corners. Each corner
        // moves the fraction t towards it, so ring(0) is the outline and ring(1) a single point.
        // With a corner at (0, 0) and the centre at (100, 50), ring(0.12) puts that corner at (12,
        // 6).
        const Point c = lerp(lerp(q[0], q[2], 0.5), lerp(q[1], q[3], 0.5), 0.5);
        return std::array<Point, 4>{lerp(q[0], c, t), lerp(q[1], c, t), lerp(q[2], c, t), lerp(q[3], c, t)};
    };
    auto r = ring(0.12);
    polygon(cr, {r[0], r[1], r[2], r[3]});
    setColour(cr, l.trim);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    switch (l.style) {
        case 1:  // stripes across
            for (double t = 0.25; t < 0.8; t += 0.12) {
                // Each stripe joins matching fractions of the border's back and front edges, so it
                // slants with the rug. The steps give five, from 0.25 to 0.73.
                const Point a = lerp(r[0], r[3], t), b = lerp(r[1], r[2], t);
                line(cr, a.x, a.y, b.x, b.y, l.accent, 6);
            }
            break;
        case 2: {  // a medallion
            const auto m = ring(0.55);
            // Joining the middles of the ring's sides turns it into a diamond.
            polygon(cr, {lerp(m[0], m[1], 0.5), lerp(m[1], m[2], 0.5), lerp(m[2], m[3], 0.5),
                         lerp(m[3], m[0], 0.5)});
            fillAndOutline(cr, l.accent, l.trim, 3);
            break;
        }
        case 3:  // nested borders
            for (double t : {0.3, 0.5, 0.7}) {
                const auto m = ring(t);
                polygon(cr, {m[0], m[1], m[2], m[3]});
                // The exact comparison works because t holds the same literal that stands in the
                // list, not a computed sum.
                setColour(cr, t == 0.5 ? l.trim : l.accent);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            break;
        default:
            break;
    }
    // Tassels along the front edge.
    for (double t = 0.02; t < 1; t += 0.04) {
        // Steps from 0.02 to 0.98 give 25 tassels, centred along the edge from corner 1 to corner
        // 2 and hanging 5 below it.
        const Point p = lerp(q[1], q[2], t);
        line(cr, p.x, p.y, p.x, p.y + 5, shade(l.trim, 0.9), 2);
    }
}

}  // namespace assetgen::furniture
