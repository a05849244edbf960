/*
 * Paints outdoor scenes with cairo, from the backdrop to single props. The sky, hills, sea and
 * ground go on s.base(), and everything else goes on s.scenery(), mostly sized as fractions of a
 * Box whose y grows downward. Colours start from the palette and the time of day and are varied
 * with random draws from the SceneCanvas. Many props also ask the canvas for trinkets in the
 * places where things could stand or hang, and some add lamps in the evening. The four filler
 * functions at the end compare a spot with the horizon and then pick a prop that suits it.
 */
#include "outdoor_scenery.h"

#include <algorithm>
#include <cmath>

#include "indoor_scenery.h"
#include "scenery_kit.h"

namespace assetgen::outdoor {

namespace {

using namespace scenery;

const Colour kWhite = rgb(255, 255, 255);
const Colour kDark = rgb(55, 42, 38);

// Each call draws a new random brightness, so a caller whose parts must match keeps the result, as
// palm does for its eight fronds.
Colour leafGreen(SceneCanvas& s) {
    return shade(mix(rgb(85, 150, 70), s.palette().floor, 0.25), s.uniform(0.85, 1.1));
}

Colour barkBrown(SceneCanvas& s) {
    return shade(mix(rgb(120, 85, 55), s.palette().wood, 0.4), s.uniform(0.85, 1.1));
}

// Clouds and sails take the colour of the light.
Colour skyWhite(SceneCanvas& s) {
    // The numeric value of TimeOfDay is the index here and in the tables of sky and sea, so each
    // of its values needs an entry, in the same order.
    static constexpr Colour kTint[] = {rgb(255, 255, 255), rgb(255, 232, 210), rgb(200, 190, 225)};
    return mix(kTint[int(s.time())], s.palette().wall, 0.12);
}

// Stripes across a path already clipped to: alternating `a` and `b`, `width` wide.
void stripes(cairo_t* cr, Box b, double width, Colour a, Colour c, bool vertical) {
    // Even k paints `a` and odd k paints `c`. Only a stripe's start is tested, so the last one may
    // run past the box: 100 across with stripes of 30 gives starts at 0, 30, 60 and 90, and the
    // last ends at 120. The caller's clip trims it. `width` must be above zero or the loop never
    // ends.
    int k = 0;
    for (double t = vertical ? b.x : b.y; t < (vertical ? b.right() : b.bottom()); t += width, ++k) {
        if (vertical) {
            cairo_rectangle(cr, t, b.y, width, b.h);
        } else {
            cairo_rectangle(cr, b.x, t, b.w, width);
        }
        setColour(cr, k % 2 ? c : a);
        cairo_fill(cr);
    }
}

// A heap of fruit or vegetables in one or two colours, rising to `b`'s top.
void produceHeap(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour a = s.anyColour(), c = s.chance(0.5) ? s.anyColour() : a;
    const double r = s.uniform(7, 10);
    // Each row sits 1.3 r above the one below and starts 1.2 r further in on both sides, which
    // gives the heap its slope. With r 8 in a box 46 high, the row centres lie 8, 18.4, 28.8 and
    // 39.2 above the bottom. The height test comes after the drawing, so even a very low box gets
    // its first row.
    for (double row = 0; row < 4; ++row) {
        const double y = b.bottom() - r - row * r * 1.3;
        const double inset = row * r * 1.2;
        for (double x = b.x + inset + r; x < b.right() - inset - r * 0.5; x += r * 1.7) {
            const Colour fruit = shade(s.chance(0.5) ? a : c, s.uniform(0.88, 1.08));
            solidEllipse(cr, x + s.uniform(-2, 2), y + s.uniform(-2, 2), r, r * 0.95, fruit);
            fillEllipse(cr, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.2, shade(fruit, 1.3));
        }
        if (y < b.y + r) {
            break;
        }
    }
}

// Small things hung or perched within a leafy mass, as densely as the clutter.
void perchInFoliage(SceneCanvas& s, double cx, double cy, double rx, double ry) {
    // Clutter 1 gives one or two trinkets, clutter 0 gives none.
    const int count = int(std::round(s.difficulty().clutter * 2 * s.uniform(0.5, 1.2)));
    for (int i = 0; i < count; ++i) {
        // The distance stops at 0.65 of the radii, which keeps the chosen points off the ragged
        // edge of the leaves.
        const double a = s.uniform(0, 2 * M_PI), d = s.uniform(0.1, 0.65);
        const double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        s.placeTrinket(x, y + 20, s.uniform(30, 46));
    }
}

}  // namespace

// ---- the bare scene ---------------------------------------------------------------

void sky(SceneCanvas& s, Box b) {
    cairo_t* cr = s.base();
    static constexpr Colour kTop[] = {rgb(110, 170, 230), rgb(120, 150, 210), rgb(45, 50, 100)};
    static constexpr Colour kLow[] = {rgb(205, 228, 245), rgb(250, 200, 150), rgb(235, 145, 115)};
    const int t = int(s.time());
    fillRoundedGradient(cr, b, 0, mix(kTop[t], s.palette().wall, 0.3), mix(kLow[t], s.palette().wall, 0.2));
    const double sunX = s.uniform(150, 870);
    // By day the sun stands high, 70 to 130 from the top of the picture; at other times it is
    // measured from the bottom of the sky, 40 to 90 above it.
    const double sunY = s.time() == TimeOfDay::Day ? s.uniform(70, 130) : b.bottom() - s.uniform(40, 90);
    // Evening adds no daylight. The pieces that call addLamp, such as lanterns and pier, do so
    // only at this time of day.
    if (s.time() == TimeOfDay::Evening) {
        fillCircle(cr, sunX, s.uniform(60, 110), 34, rgb(245, 240, 220));  // the moon
        for (int i = 0; i < 40; ++i) {
            fillCircle(cr, s.uniform(0, 1024), s.uniform(0, b.bottom() * 0.6), s.uniform(0.8, 1.8),
                       rgb(255, 255, 240, 0.8));
        }
    } else {
        // The faint halo goes first so that the smaller solid disc covers its middle.
        fillCircle(cr, sunX, sunY, 70, rgb(255, 240, 180, 0.35));
        fillCircle(cr, sunX, sunY, 46, rgb(255, 232, 150));
        s.addDaylight(sunX, sunY, 520);
    }
}

void hills(SceneCanvas& s, double horizon) {
    cairo_t* cr = s.base();
    // Neighbouring centres are at most 360 apart (240 plus two shifts of 60), while their
    // half-widths add up to at least 400, so the hills leave no gap along their centre line. Their
    // lower halves hang below the horizon, so a sea or ground that should hide them has to be
    // painted afterwards.
    for (int k = 0; k < 5; ++k) {
        // The blue-grey share falls from 0.15 for the first hill through 0.075 for the third to 0
        // for the last, while the shade rises from 0.9 to 1.1. Later hills overlap earlier ones
        // and so look nearer.
        const Colour c =
            mix(mix(s.palette().floor, s.palette().wall, 0.45), rgb(90, 120, 140), 0.15 * (4 - k) / 4);
        solidEllipse(cr, k * 240 + s.uniform(-60, 60), horizon + 10, s.uniform(200, 300), s.uniform(60, 120),
                     shade(c, 0.9 + 0.05 * k));
    }
}

void sea(SceneCanvas& s, Box b) {
    cairo_t* cr = s.base();
    static constexpr Colour kDeep[] = {rgb(40, 120, 180), rgb(60, 110, 160), rgb(40, 55, 100)};
    static constexpr Colour kNear[] = {rgb(90, 180, 200), rgb(150, 160, 170), rgb(110, 90, 120)};
    fillRoundedGradient(cr, b, 0, kDeep[int(s.time())], kNear[int(s.time())]);
    for (double y = b.y + 10; y < b.bottom() - 4; y += 14) {
        // Each row starts at its own random offset so that the ripples do not line up in columns.
        // A ripple is 30 wide and the step is 60 to 120, which leaves 30 to 90 of open water
        // between two.
        for (double x = s.uniform(-40, 0); x < b.right(); x += s.uniform(60, 120)) {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10, y - 5, x + 20, y - 5, x + 30, y);
            setColour(cr, rgb(255, 255, 255, 0.45));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    // Surf along the shore.
    cairo_move_to(cr, b.x, b.bottom());
    // Scallops 40 wide, each rising 7.5 above the shoreline, three quarters of the height of its
    // control points. The loop runs past the right edge so that no unfinished scallop shows there.
    // The closed band also reaches 10 below the sea, where ground painted later can cover its
    // straight edge.
    for (double x = b.x; x <= b.right() + 40; x += 40) {
        cairo_curve_to(cr, x + 10, b.bottom() - 10, x + 30, b.bottom() - 10, x + 40, b.bottom());
    }
    cairo_line_to(cr, b.right(), b.bottom() + 10);
    cairo_line_to(cr, b.x, b.bottom() + 10);
    cairo_close_path(cr);
    setColour(cr, rgb(245, 250, 255, 0.85));
    cairo_fill(cr);
}

void ground(SceneCanvas& s, Box b, Ground kind) {
    cairo_t* cr = s.base();
    const Colour g = s.palette().floor;
    fillRoundedGradient(cr, b, 0, shade(g, 0.92), shade(g, 1.06));
    switch (kind) {
        case Ground::Grass:
            // Blades are rooted at least 6 below the top edge and are 5 to 10 tall, so they break
            // the edge of the grass by at most 4.
            for (int i = 0; i < 500; ++i) {
                const double x = s.uniform(b.x, b.right()), y = s.uniform(b.y + 6, b.bottom());
                line(cr, x, y, x + s.uniform(-3, 3), y - s.uniform(5, 10), shade(g, s.uniform(0.75, 0.9)),
                     1.5);
            }
            break;
        case Ground::Sand:
            // The ripples are spaced by a fresh random step each time, and every one repeats the
            // same shallow wave 60 long.
            for (double y = b.y + 20; y < b.bottom(); y += s.uniform(22, 34)) {
                cairo_move_to(cr, b.x, y);
                for (double x = b.x; x < b.right(); x += 60) {
                    cairo_curve_to(cr, x + 20, y - 4, x + 40, y + 4, x + 60, y);
                }
                setColour(cr, shade(g, 0.9));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 300; ++i) {
                fillCircle(cr, s.uniform(b.x, b.right()), s.uniform(b.y, b.bottom()), 1.2,
                           shade(g, s.uniform(0.8, 1.1)));
            }
            break;
        case Ground::Cobbles: {
            // The row number shifts every odd row by 18, half the pitch of 36, so the joints are
            // staggered. Stones of 32 x 18 in cells of 36 x 22 leave joints 4 wide through which
            // the gradient shows. Rows continue past the bottom so that no bare strip is left
            // there.
            int row = 0;
            for (double y = b.y + 8; y < b.bottom() + 20; y += 22, ++row) {
                for (double x = b.x - (row % 2) * 18; x < b.right(); x += 36) {
                    solid(cr, {x + 2, y, 32, 18}, shade(g, s.uniform(0.85, 1.08)), 7);
                }
            }
            break;
        }
        case Ground::Woodland:
            // Flat flecks like fallen leaves, each pulled by up to 40 percent from the ground
            // colour toward a warm brown.
            for (int i = 0; i < 260; ++i) {
                fillEllipse(cr, s.uniform(b.x, b.right()), s.uniform(b.y, b.bottom()), s.uniform(4, 9),
                            s.uniform(2, 4),
                            mix(shade(g, s.uniform(0.7, 1.1)), rgb(180, 120, 60), s.uniform(0, 0.4)));
            }
            break;
    }
}

// ---- in the sky -------------------------------------------------------------------

void cloud(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour c = skyWhite(s);
    // Soft puffs, the lower ones a touch greyer, with no rim.
    const int puffs = 3 + s.pick(3);
    // Layer 0 is the greyer underside, and layer 1 is painted over it, higher up and in the full
    // colour. Puffs shrink toward the ends: with three of them the size factors are about 0.82,
    // 1.15 and 0.82.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < puffs; ++i) {
            const double t = (i + 0.5) / puffs;
            const double r = b.h * s.uniform(0.3, 0.42) * (1.15 - std::abs(t - 0.5));
            const double y = b.y + b.h * (layer ? 0.45 : 0.62) - (layer ? r * 0.3 : 0);
            fillEllipse(cr, b.x + b.w * t, y, r * 1.25 + b.w * 0.04, r, shade(c, layer ? 1.0 : 0.9));
        }
    }
}

void kite(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // The sail takes the upper 80 percent of the box and its cross-spar sits at 32 percent. The
    // bows hang up to 0.36 of the height below the sail, so the tail ends about 16 percent past
    // the box. The string drops a fixed 200 below the sail, whatever the kite's size.
    const double cx = b.cx(), top = b.y, bottom = b.bottom() - b.h * 0.2, mid = b.y + b.h * 0.32;
    const Colour a = s.anyColour(), c = s.anyColour();
    // The string down and away, the tail with its bows.
    cairo_move_to(cr, cx, bottom);
    cairo_curve_to(cr, cx - 30, bottom + 60, cx + 20, bottom + 120, cx - 40, bottom + 200);
    setColour(cr, rgb(60, 60, 60, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 1; i <= 3; ++i) {
        // The sine makes the bows swing from side to side: about 7.9 right, 2 left and 7.4 left
        // for i of 1, 2 and 3.
        const double y = bottom + i * b.h * 0.12, x = cx + std::sin(i * 1.7) * 8;
        polygonPath(cr, {x, y, x - 8, y - 5, x - 8, y + 5});
        solidPath(cr, i % 2 ? a : c);
        polygonPath(cr, {x, y, x + 8, y - 5, x + 8, y + 5});
        solidPath(cr, i % 2 ? a : c);
    }
    // Four triangles share the crossing point (cx, mid), with the two colours set diagonally
    // opposite each other and the lower pair slightly darker. The spars come last and cover the
    // seams.
    const double half = b.w / 2;
    polygonPath(cr, {cx, top, cx + half, mid, cx, mid});
    solidPath(cr, a);
    polygonPath(cr, {cx, top, cx - half, mid, cx, mid});
    solidPath(cr, c);
    polygonPath(cr, {cx - half, mid, cx, bottom, cx, mid});
    solidPath(cr, shade(a, 0.9));
    polygonPath(cr, {cx + half, mid, cx, bottom, cx, mid});
    solidPath(cr, shade(c, 0.9));
    line(cr, cx, top, cx, bottom, shade(s.palette().wood, 0.8), 2);
    line(cr, cx - half, mid, cx + half, mid, shade(s.palette().wood, 0.8), 2);
}

void hotAirBalloon(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // Every part is measured in r, which must suit both sides of the box. A 100 x 100 box gives r
    // 40: the envelope runs from 0 to 94, and the basket from 104 to 118, a little below the box.
    const double r = std::min(b.w * 0.5, b.h * 0.4);
    const double cy = b.y + r;
    // The save and restore pair limits the clip to the envelope. The ropes and basket lie partly
    // or wholly outside it, so they must come after the restore.
    cairo_save(cr);
    cairo_move_to(cr, b.cx(), cy + r * 1.35);
    cairo_curve_to(cr, b.cx() - r * 1.4, cy + r * 0.4, b.cx() - r * 1.2, cy - r * 1.1, b.cx(), cy - r);
    cairo_curve_to(cr, b.cx() + r * 1.2, cy - r * 1.1, b.cx() + r * 1.4, cy + r * 0.4, b.cx(), cy + r * 1.35);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    stripes(cr, {b.cx() - r * 1.3, cy - r, r * 2.6, r * 2.4}, r * 0.38, s.anyColour(), s.anyColour(), true);
    setColour(cr, rgb(60, 40, 30, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double basketTop = cy + r * 1.6;
    line(cr, b.cx() - r * 0.3, cy + r * 1.2, b.cx() - r * 0.2, basketTop, kDark, 1.5);
    line(cr, b.cx() + r * 0.3, cy + r * 1.2, b.cx() + r * 0.2, basketTop, kDark, 1.5);
    solid(cr, {b.cx() - r * 0.25, basketTop, r * 0.5, r * 0.35}, rgb(170, 120, 70), 3);
}

void overhangingBranch(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour bark = barkBrown(s);
    // 512 is the middle of the picture. The branch comes in from the nearer side, starting 40
    // outside its box, and its tip points toward the middle.
    const bool fromLeft = b.cx() < 512;
    cairo_move_to(cr, fromLeft ? b.x - 40 : b.right() + 40, b.y);
    cairo_curve_to(cr, b.cx(), b.y + b.h * 0.3, b.cx(), b.y + b.h * 0.4, fromLeft ? b.right() : b.x,
                   b.y + b.h * 0.45);
    setColour(cr, bark);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The leaves are painted over the branch, and the ellipse for perching is a little smaller
    // than theirs, so the trinkets stay within the mass.
    foliage(cr, b.cx(), b.cy(), b.w * 0.55, b.h * 0.5, leafGreen(s), s.rng());
    perchInFoliage(s, b.cx(), b.cy(), b.w * 0.5, b.h * 0.45);
}

void bunting(SceneCanvas& s, double x0, double y0, double x1, double y1) {
    cairo_t* cr = s.scenery();
    const double sag = s.uniform(30, 60);
    // A straight line plus a parabola that is 0 at both ends and reaches the full sag halfway; at
    // t 0.25 it is 0.75 of the sag. The string and the flags both use it, so the flags hang
    // exactly on the string.
    auto at = [&](double t) {
        return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    };
    cairo_move_to(cr, x0, y0);
    for (double t = 0.02; t <= 1.0; t += 0.02) {
        const auto [x, y] = at(t);
        cairo_line_to(cr, x, y);
    }
    setColour(cr, kDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // One flag for each 34 of the straight distance, each 22 wide. A distance of 340 gives ten
    // flags at t 0.05, 0.15 and so on to 0.95; anything under 34 gives none.
    const double flags = std::hypot(x1 - x0, y1 - y0) / 34;
    for (int i = 0; i < int(flags); ++i) {
        const auto [x, y] = at((i + 0.5) / flags);
        polygonPath(cr, {x - 11, y, x + 11, y, x, y + 24});
        solidPath(cr, s.anyColour());
    }
}

void lanterns(SceneCanvas& s, double x0, double y0, double x1, double y1) {
    cairo_t* cr = s.scenery();
    const double sag = s.uniform(20, 50);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + sag, x0 + (x1 - x0) * 0.7, y1 + sag, x1, y1);
    setColour(cr, kDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double t = 0.12; t < 0.95; t += s.uniform(0.14, 0.2)) {
        // The factor 0.75 matches the drop of the cord's cubic curve. Its control points lie `sag`
        // below the ends, but such a curve sinks by only 3t(1-t) of that, which is 0.75 at the
        // middle.
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t) * 0.75;
        line(cr, x, y, x, y + 6, kDark, 1.5);
        solidEllipse(cr, x, y + 18, 11, 13, mix(s.anyColour(), rgb(255, 230, 170), 0.4));
        if (s.time() == TimeOfDay::Evening) {
            s.addLamp(x, y + 18, 90);
        }
    }
}

// ---- on the ground ------------------------------------------------------------------

void tree(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour bark = barkBrown(s);
    // The crown's centre. The leaves reach 0.36 of the height above and below it, and the trunk
    // runs right up to it, so the trunk's flat top and both boughs end up under the foliage
    // painted later.
    const double crownY = b.y + b.h * 0.38;
    polygonPath(cr, {b.cx() - b.w * 0.07, b.bottom(), b.cx() - b.w * 0.04, crownY, b.cx() + b.w * 0.04,
                     crownY, b.cx() + b.w * 0.08, b.bottom()});
    solidPath(cr, bark);
    line(cr, b.cx(), crownY + b.h * 0.2, b.cx() - b.w * 0.25, crownY, bark, 8);
    line(cr, b.cx(), crownY + b.h * 0.15, b.cx() + b.w * 0.22, crownY - b.h * 0.05, bark, 7);
    foliage(cr, b.cx(), crownY, b.w * 0.5, b.h * 0.36, leafGreen(s), s.rng());
    perchInFoliage(s, b.cx(), crownY, b.w * 0.45, b.h * 0.32);
}

void palm(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour bark = mix(barkBrown(s), rgb(190, 150, 100), 0.4);
    // The palm leans toward the middle of the picture by a quarter of its width.
    const double lean = (b.cx() < 512 ? 1 : -1) * b.w * 0.25;
    const double topX = b.cx() + lean, topY = b.y + b.h * 0.2;
    // A tapering, curving trunk ringed with old leaf scars.
    auto at = [&](double t) {
        // t runs from 0 at the foot to 1 at the crown. Squaring it for the lean makes the trunk
        // leave the ground upright and bend more the higher it gets: halfway up it has moved only
        // a quarter of the lean.
        return std::pair{b.cx() + lean * t * t, b.bottom() - (b.bottom() - topY) * t};
    };
    cairo_move_to(cr, b.cx() - 12, b.bottom());
    // The outline climbs the left side and comes back down the right one, with the half-width
    // narrowing from 12 to 6. Both loops use `at`, so the sides follow the same bend.
    for (double t = 0.05; t <= 1.0; t += 0.05) {
        const auto [x, y] = at(t);
        cairo_line_to(cr, x - 12 + 6 * t, y);
    }
    for (double t = 1.0; t >= 0.0; t -= 0.05) {
        const auto [x, y] = at(t);
        cairo_line_to(cr, x + 12 - 6 * t, y);
    }
    cairo_close_path(cr);
    solidPath(cr, bark);
    for (double t = 0.06; t < 0.95; t += 0.07) {
        const auto [x, y] = at(t);
        // The scars use a half-width of 11 - 5t, just under the trunk's 12 - 6t: 8.5 against 9 at
        // half height. Change both together, or the scars stick out.
        line(cr, x - 11 + 5 * t, y, x + 11 - 5 * t, y - 4, shade(bark, 0.78), 2);
    }
    const Colour green = leafGreen(s);
    for (int i = 0; i < 8; ++i) {
        // The angles fan from 1.05 to 1.95 pi, where the sine is negative and therefore points up.
        // The added 0.35 of the length makes the fronds droop: the outermost tips end about 0.27
        // of the length below the crown, the middle ones about 0.14 above it.
        const double a = M_PI * (1.05 + 0.9 * i / 7.0);
        const double len = b.w * s.uniform(0.45, 0.6);
        const double ex = topX + std::cos(a) * len, ey = topY + std::sin(a) * len * 0.5 + len * 0.35;
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, topX + std::cos(a) * len * 0.5, topY - len * 0.3, ex, ey - len * 0.2, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * 10, ey - 14, topX + std::cos(a) * len * 0.4, topY - len * 0.1,
                       topX, topY + 8);
        // Three shades in turn keep neighbouring fronds apart.
        solidPath(cr, shade(green, 0.85 + 0.05 * (i % 3)));
    }
    // Painted last, to cover the place where the fronds meet.
    for (int i = 0; i < 3; ++i) {
        solidEllipse(cr, topX - 10 + i * 10, topY + 8, 8, 8, rgb(120, 85, 50));
    }
}

void hedge(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour green = shade(leafGreen(s), 0.9);
    solid(cr, {b.x, b.y + b.h * 0.2, b.w, b.h * 0.8}, green, b.h * 0.2);
    // Rounded tufts hide the straight top of the body. The step is at most 32 and two neighbouring
    // half-widths add up to at least 36, so the tufts always overlap.
    for (double x = b.x + 10; x < b.right() - 10; x += s.uniform(20, 32)) {
        solidEllipse(cr, x, b.y + b.h * 0.22 + s.uniform(-6, 6), s.uniform(18, 26), s.uniform(14, 20),
                     shade(green, s.uniform(0.95, 1.15)));
    }
    for (int i = 0; i < int(b.w / 14); ++i) {
        fillEllipse(cr, s.uniform(b.x + 8, b.right() - 8), s.uniform(b.y + b.h * 0.3, b.bottom() - 8), 5, 3,
                    shade(green, s.uniform(0.8, 1.2)));
    }
    // This area runs from 0.1 of the height above the box to 0.3 below its top, and so straddles
    // the hedge's upper edge at 0.2.
    s.fillWithTrinkets({b.x + 20, b.y - b.h * 0.1, b.w - 40, b.h * 0.4});
}

void fence(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour paint = mix(rgb(240, 235, 220), s.palette().wood, 0.2);
    // The rails go first so that the pickets stand in front of them. Pickets 18 wide at a pitch of
    // 30 leave gaps of 12 where the rails show.
    solid(cr, {b.x, b.y + b.h * 0.3, b.w, 10}, shade(paint, 0.95), 2);
    solid(cr, {b.x, b.y + b.h * 0.7, b.w, 10}, shade(paint, 0.95), 2);
    for (double x = b.x + 4; x < b.right() - 10; x += 30) {
        polygonPath(cr, {x, b.bottom(), x, b.y + 10, x + 9, b.y, x + 18, b.y + 10, x + 18, b.bottom()});
        solidPath(cr, paint);
    }
}

void shed(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = mix(s.palette().wood, s.anyColour(), 0.3);
    const double eaves = b.y + b.h * 0.3;
    solid(cr, {b.x, eaves, b.w, b.bottom() - eaves}, wood, 2);
    for (double x = b.x + 14; x < b.right(); x += 14) {
        line(cr, x, eaves + 2, x, b.bottom() - 2, shade(wood, 0.85), 1.5);
    }
    // The roof overhangs the walls by 14 on both sides and dips 6 below the eaves, covering the
    // wall's upper edge.
    polygonPath(cr, {b.x - 14, eaves + 6, b.cx(), b.y, b.right() + 14, eaves + 6});
    solidPath(cr, shade(s.palette().trim, 0.85));
    solid(cr, {b.x + b.w * 0.58, eaves + b.h * 0.18, b.w * 0.28, b.bottom() - eaves - b.h * 0.18},
          shade(wood, 0.8), 2);
    const Box window = {b.x + b.w * 0.12, eaves + b.h * 0.14, b.w * 0.32, b.h * 0.22};
    solid(cr, window, rgb(190, 215, 230), 2);
    line(cr, window.cx(), window.y, window.cx(), window.bottom(), shade(wood, 0.7), 3);
    // A shelf of pots under the window.
    s.fillWithTrinkets({b.x + 4, window.bottom() + 6, b.w * 0.5, 50});
    solid(cr, {b.x - 4, window.bottom() + 56, b.w * 0.56, 8}, shade(wood, 0.9), 2);
}

void bush(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // Centred a little below the middle, so the leaves reach 0.05 of the height past the bottom of
    // the box and the bush does not seem to float.
    foliage(cr, b.cx(), b.y + b.h * 0.55, b.w * 0.5, b.h * 0.5, leafGreen(s), s.rng());
    if (s.chance(0.5)) {  // berries or blossoms
        const Colour dots = s.anyColour();
        for (int i = 0; i < int(b.w / 10); ++i) {
            fillCircle(cr, s.uniform(b.x + b.w * 0.15, b.right() - b.w * 0.15),
                       s.uniform(b.y + b.h * 0.2, b.bottom() - b.h * 0.15), 4, dots);
        }
    }
    perchInFoliage(s, b.cx(), b.y + b.h * 0.55, b.w * 0.4, b.h * 0.35);
}

void flowerBed(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // The soil fills the lowest 0.3 of the box. The stems start at 0.2, inside it, and the flower
    // heads stay in the upper 0.4, clear of it.
    solid(cr, {b.x, b.bottom() - b.h * 0.3, b.w, b.h * 0.3}, mix(rgb(110, 80, 55), s.palette().floor, 0.2),
          b.h * 0.12);
    const Colour stem = shade(leafGreen(s), 0.8);
    for (double x = b.x + 8; x < b.right() - 8; x += s.uniform(12, 20)) {
        const double top = b.y + s.uniform(0, b.h * 0.4);
        // The tip of the stem wanders up to 5 sideways while the head stays at x; the petals
        // painted over it hide the mismatch.
        line(cr, x, b.bottom() - b.h * 0.2, x + s.uniform(-5, 5), top, stem, 2.5);
        fillEllipse(cr, x + 5, (top + b.bottom()) / 2, 7, 3, stem);
        const Colour petal = s.anyColour();
        for (int k = 0; k < 5; ++k) {
            // Five petals, 72 degrees apart.
            const double a = k * 2 * M_PI / 5;
            fillCircle(cr, x + std::cos(a) * 5, top + std::sin(a) * 5, 4.5, petal);
        }
        fillCircle(cr, x, top, 3, rgb(250, 220, 90));
    }
    s.fillWithTrinkets({b.x + 6, b.y + b.h * 0.1, b.w - 12, b.h * 0.65});
}

void rock(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour stone = shade(mix(rgb(150, 142, 130), s.palette().floor, 0.3), s.uniform(0.88, 1.05));
    // A low boulder with a flat-ish top and a smaller stone against it.
    auto boulder = [&](double x, double w, double h, Colour c) {
        // All points are fractions of w and h measured up from the bottom of the box, so a boulder
        // of any size rests on the same ground line.
        const double base = b.bottom();
        cairo_move_to(cr, x, base);
        cairo_curve_to(cr, x - w * 0.04, base - h * 0.6, x + w * 0.12, base - h * 0.95, x + w * 0.38,
                       base - h);
        cairo_curve_to(cr, x + w * 0.6, base - h * 1.04, x + w * 0.9, base - h * 0.85, x + w * 0.97,
                       base - h * 0.45);
        cairo_curve_to(cr, x + w * 1.02, base - h * 0.2, x + w, base - h * 0.05, x + w, base);
        cairo_close_path(cr);
        solidPath(cr, c);
        fillEllipse(cr, x + w * 0.4, base - h * 0.82, w * 0.2, h * 0.08, shade(c, 1.15));
        line(cr, x + w * 0.62, base - h * 0.7, x + w * 0.7, base - h * 0.35, shade(c, 0.82), 1.5);
    };
    // The stones overlap between 0.55 and 0.75 of the width, and the smaller, darker one is
    // painted second so that it lies in front.
    boulder(b.x, b.w * 0.75, b.h * s.uniform(0.6, 0.8), stone);
    boulder(b.x + b.w * 0.55, b.w * 0.45, b.h * s.uniform(0.35, 0.5), shade(stone, 0.92));
    if (s.chance(0.6)) {  // moss along its top
        // The main stone is 0.6 to 0.8 of the box high, so moss at 0.62 lies at or near its top.
        fillEllipse(cr, b.x + b.w * 0.3, b.bottom() - b.h * 0.62, b.w * 0.2, b.h * 0.07,
                    shade(leafGreen(s), 0.85));
    }
    s.fillWithTrinkets({b.x + b.w * 0.1, b.y - b.h * 0.1, b.w * 0.5, b.h * 0.4});
}

void log(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour bark = barkBrown(s);
    const double r = b.h * 0.5;
    // The body stops half of r before the right edge. The sawn end is centred there with a
    // half-width of half r, so its far rim meets the edge of the box exactly.
    solid(cr, {b.x, b.y, b.w - r * 0.5, b.h}, bark, r);
    for (double x = b.x + r; x < b.right() - r; x += s.uniform(14, 22)) {
        cairo_move_to(cr, x, b.y + 5);
        cairo_curve_to(cr, x + 4, b.y + b.h * 0.4, x - 4, b.y + b.h * 0.6, x + 2, b.bottom() - 5);
        setColour(cr, shade(bark, 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Moss along the top, the sawn end with its rings.
    fillEllipse(cr, b.x + b.w * 0.4, b.y + 3, b.w * 0.25, 5, shade(leafGreen(s), 0.9));
    solidEllipse(cr, b.right() - r * 0.5, b.cy(), r * 0.5, r, mix(bark, rgb(225, 190, 140), 0.6));
    for (double k = 0.35; k < 0.9; k += 0.27) {
        // The scaling turns a unit circle into a ring that fits the sawn end. It is undone before
        // the stroke because cairo keeps the path but scales the pen with the current matrix;
        // otherwise the line would be hugely thick and uneven. The loop draws three rings, at k
        // 0.35, 0.62 and 0.89.
        cairo_save(cr);
        cairo_translate(cr, b.right() - r * 0.5, b.cy());
        cairo_scale(cr, r * 0.5 * k, r * k);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, shade(bark, 0.9));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The area ends 0.05 of the height below the log's upper edge and leaves out r at each end,
    // where the log is rounded.
    s.fillWithTrinkets({b.x + r, b.y - b.h * 0.55, b.w - 2 * r, b.h * 0.6});
}

void fern(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour green = leafGreen(s);
    for (int i = 0; i < 7; ++i) {
        // Seven fronds fan from the bottom centre over angles of 1.1 to 1.9 pi, which is upward
        // here because y grows down.
        const double a = M_PI * (1.1 + 0.8 * i / 6.0);
        const double len = b.h * s.uniform(0.7, 1.0);
        const double ex = b.cx() + std::cos(a) * len * 0.8, ey = b.bottom() + std::sin(a) * len;
        const Colour c = shade(green, s.uniform(0.85, 1.1));
        for (double t = 0.15; t < 1.0; t += 0.12) {
            // Leaflets follow the line to the tip, raised by up to 10 in the middle of the frond,
            // and shrink from about 11 at the root to about 1 at the tip.
            const double x = b.cx() + (ex - b.cx()) * t,
                         y = b.bottom() + (ey - b.bottom()) * t - std::sin(t * M_PI) * 10;
            const double w = 12 * (1.1 - t);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The extra quarter turn lays each leaflet's long axis across the stalk instead of
            // along it.
            cairo_rotate(cr, a + M_PI / 2);
            cairo_scale(cr, w, w * 0.4);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColour(cr, c);
            cairo_fill(cr);
        }
        line(cr, b.cx(), b.bottom(), ex, ey, shade(c, 0.75), 2);
    }
}

void stump(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour bark = barkBrown(s);
    polygonPath(cr, {b.x, b.bottom(), b.x + b.w * 0.12, b.y + b.h * 0.2, b.right() - b.w * 0.12,
                     b.y + b.h * 0.2, b.right(), b.bottom()});
    solidPath(cr, bark);
    // The half-width of 0.38 equals that of the trunk's top edge, which is inset by 0.12 on both
    // sides of the box, so the sawn face meets the bark at its corners.
    solidEllipse(cr, b.cx(), b.y + b.h * 0.2, b.w * 0.38, b.h * 0.14, mix(bark, rgb(225, 190, 140), 0.55));
    s.fillWithTrinkets({b.x + b.w * 0.15, b.y - b.h * 0.4, b.w * 0.7, b.h * 0.55});
}

void beachHut(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour paint = s.anyColour();
    const double eaves = b.y + b.h * 0.3;
    // The clip trims the last stripe to the wall. It has to end before the roof, which overhangs
    // the wall by 12 on both sides.
    cairo_save(cr);
    cairo_rectangle(cr, b.x, eaves, b.w, b.bottom() - eaves);
    cairo_clip(cr);
    stripes(cr, {b.x, eaves, b.w, b.bottom() - eaves}, 16, paint, mix(paint, kWhite, 0.7), true);
    cairo_restore(cr);
    strokeRounded(cr, {b.x, eaves, b.w, b.bottom() - eaves}, 0, shade(paint, 0.6), 1.6);
    polygonPath(cr, {b.x - 12, eaves + 4, b.cx(), b.y, b.right() + 12, eaves + 4});
    solidPath(cr, shade(s.palette().trim, 0.9));
    solid(cr, {b.x + b.w * 0.3, eaves + b.h * 0.15, b.w * 0.4, b.bottom() - eaves - b.h * 0.15},
          shade(paint, 0.75), 2);
    // A bench in front with things left on it.
    solid(cr, {b.x - 10, b.bottom() - 30, b.w + 20, 8}, s.palette().wood, 2);
    // The area's lower edge, 30 above the ground, is the top of the bench.
    s.fillWithTrinkets({b.x - 6, b.bottom() - 80, b.w + 12, 50});
}

void parasol(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const double canopy = b.y + b.h * 0.3;
    line(cr, b.cx(), canopy, b.cx() + b.w * 0.05, b.bottom(), rgb(230, 225, 215), 4);
    cairo_save(cr);
    cairo_move_to(cr, b.x, canopy);
    cairo_curve_to(cr, b.x + b.w * 0.1, b.y, b.right() - b.w * 0.1, b.y, b.right(), canopy);
    // Walks the lower edge from right to left in scallops a sixth of the width each, ending where
    // the path began. Their control points lie 8 above the canopy line, so each arches up by 6.
    for (double x = b.right(); x > b.x; x -= b.w / 6) {
        cairo_curve_to(cr, x - b.w / 24, canopy - 8, x - b.w / 8, canopy - 8, x - b.w / 6, canopy);
    }
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    stripes(cr, {b.x, b.y, b.w, canopy - b.y}, b.w / 8, s.anyColour(), mix(s.anyColour(), kWhite, 0.6), true);
    setColour(cr, rgb(60, 40, 30, 0.5));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void deckChair(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = s.palette().wood;
    line(cr, b.x + b.w * 0.1, b.bottom(), b.right() - b.w * 0.2, b.y, wood, 6);
    line(cr, b.x + b.w * 0.6, b.bottom(), b.x + b.w * 0.3, b.y + b.h * 0.5, wood, 6);
    cairo_save(cr);
    // The cloth is a slanted four-sided shape between the frame's bars. The stripes cover the
    // whole box, and the clip cuts them down to this shape.
    polygonPath(cr, {b.right() - b.w * 0.25, b.y + 6, b.right() - b.w * 0.05, b.y + 14, b.x + b.w * 0.55,
                     b.bottom() - b.h * 0.25, b.x + b.w * 0.3, b.bottom() - b.h * 0.3});
    cairo_clip_preserve(cr);
    stripes(cr, b, 10, s.anyColour(), kWhite, false);
    cairo_restore(cr);
    s.fillWithTrinkets({b.x, b.bottom() - b.h * 0.4, b.w * 0.5, b.h * 0.4});
}

void towel(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    cairo_save(cr);
    // The upper edge is shifted right by a tenth of the width, which makes the towel look flat on
    // the ground and not upright.
    polygonPath(cr, {b.x + b.w * 0.1, b.y + b.h * 0.4, b.right(), b.y + b.h * 0.4, b.right() - b.w * 0.1,
                     b.bottom(), b.x, b.bottom()});
    cairo_clip_preserve(cr);
    stripes(cr, b, b.w / 7, s.anyColour(), mix(s.anyColour(), kWhite, 0.5), true);
    cairo_restore(cr);
    // The area ends at 0.8 of the height, between the towel's edges at 0.4 and 1, so things can
    // rest on the cloth.
    s.fillWithTrinkets({b.x + 10, b.y, b.w - 20, b.h * 0.8});
}

void sandcastle(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour sand = shade(s.palette().floor, 0.88);
    solid(cr, {b.x, b.y + b.h * 0.55, b.w, b.h * 0.45}, sand, 3);
    // t is both the tower's position and the mark of the tall middle one; the exact comparison
    // works because both sides are the same literal. The tall tower spans 0.15 to 0.75 of the
    // height and the others 0.3 to 0.75, so all of them stand behind the same line within the
    // wall, which starts at 0.55.
    for (double t : {0.05, 0.4, 0.72}) {
        const Box tower = {b.x + b.w * t, b.y + b.h * (t == 0.4 ? 0.15 : 0.3), b.w * 0.24,
                           b.h * (t == 0.4 ? 0.6 : 0.45)};
        solid(cr, tower, shade(sand, 1.05), 2);
        // Three battlements per tower, at 0, 1/3 and 2/3 of its width; stopping 4 early keeps
        // rounding from adding a fourth at the right edge. Each is 9 high but raised by only 8, so
        // it joins the tower.
        for (double x = tower.x; x < tower.right() - 4; x += tower.w / 3) {
            solid(cr, {x, tower.y - 8, tower.w / 5, 9}, shade(sand, 1.05), 1);
        }
    }
    // 0.52 is the tall tower's centre: its start at 0.4 plus half its width of 0.24.
    line(cr, b.x + b.w * 0.52, b.y + b.h * 0.15, b.x + b.w * 0.52, b.y - 10, kDark, 2);
    polygonPath(cr, {b.x + b.w * 0.52, b.y - 10, b.x + b.w * 0.52 + 20, b.y - 4, b.x + b.w * 0.52, b.y + 2});
    solidPath(cr, s.anyColour());
}

void pier(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = shade(s.palette().wood, 0.9);
    const double deck = b.y + b.h * 0.3;
    // The piles come before the deck, which covers their upper ends.
    for (double x = b.x + 10; x < b.right(); x += 46) {
        solid(cr, {x, deck, 10, b.bottom() - deck}, shade(wood, 0.75), 2);
    }
    solid(cr, {b.x, deck, b.w, 14}, wood, 2);
    // A rail with lamp posts and flags along it.
    line(cr, b.x, b.y + b.h * 0.12, b.right(), b.y + b.h * 0.12, shade(wood, 0.8), 4);
    for (double x = b.x + 30; x < b.right() - 10; x += 92) {
        // A post starts 0.3 of the height above the box and ends at the deck: in a box 100 high at
        // y 0 it runs from -30 to 30. The lamp must move with it.
        solid(cr, {x - 3, b.y - b.h * 0.3, 6, deck - b.y + b.h * 0.3}, shade(wood, 0.7), 2);
        solidEllipse(cr, x, b.y - b.h * 0.32, 9, 11, mix(s.anyColour(), rgb(255, 235, 180), 0.5));
        if (s.time() == TimeOfDay::Evening) {
            s.addLamp(x, b.y - b.h * 0.32, 120);
        }
    }
    // The area reaches 2 below the top of the deck, so things meet the planks without a gap.
    s.fillWithTrinkets({b.x + 10, deck - 48, b.w - 20, 50});
}

void rowingBoat(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour hull = s.anyColour();
    // Asked for before the hull is painted, because the area reaches down to half the height while
    // the rim lies at about a third: the hull can then cover what is below the rim.
    s.fillWithTrinkets({b.x + b.w * 0.2, b.y, b.w * 0.6, b.h * 0.5});
    cairo_move_to(cr, b.x, b.y + b.h * 0.35);
    cairo_line_to(cr, b.right(), b.y + b.h * 0.3);
    cairo_curve_to(cr, b.right() - b.w * 0.08, b.bottom(), b.x + b.w * 0.2, b.bottom(), b.x,
                   b.y + b.h * 0.35);
    cairo_close_path(cr);
    solidPath(cr, hull);
    line(cr, b.x + 6, b.y + b.h * 0.42, b.right() - 8, b.y + b.h * 0.38, mix(hull, kWhite, 0.6), 5);
}

void windbreak(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // Panels about 50 wide, never fewer than two; the width is then shared out evenly so they fill
    // the box. A width of 180 gives three panels of 60.
    const int panels = std::max(2, int(b.w / 50));
    const double w = b.w / panels;
    for (int k = 0; k < panels; ++k) {
        // Odd panels start 6 lower and are 6 shorter, so the tops are uneven while all the poles
        // end on the same ground line.
        const Box p = {b.x + k * w, b.y + (k % 2) * 6, w, b.h - (k % 2) * 6};
        solid(cr, {p.x, p.y + 6, p.w, p.h - 14}, k % 2 ? s.anyColour() : mix(s.anyColour(), kWhite, 0.6), 1);
        line(cr, p.x, p.y, p.x, p.bottom(), s.palette().wood, 4);
    }
    // Each panel draws only its left pole, so the last right-hand one is added here.
    line(cr, b.right(), b.y, b.right(), b.bottom(), s.palette().wood, 4);
    s.fillWithTrinkets({b.x, b.bottom() - 44, b.w, 44});
}

void lighthouse(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // A headland of rock, and the tower on it.
    solidEllipse(cr, b.cx(), b.bottom(), b.w * 0.6, b.h * 0.18,
                 mix(rgb(150, 140, 125), s.palette().trim, 0.3));
    const double top = b.y + b.h * 0.15, base = b.bottom() - b.h * 0.1;
    cairo_save(cr);
    polygonPath(cr, {b.cx() - b.w * 0.14, top, b.cx() + b.w * 0.14, top, b.cx() + b.w * 0.22, base,
                     b.cx() - b.w * 0.22, base});
    cairo_clip_preserve(cr);
    // Six bands, starting with white at the top. Here and for the roof, fixed palette entries are
    // used instead of random ones, so the palette needs at least four colours.
    stripes(cr, {b.x, top, b.w, base - top}, (base - top) / 6, kWhite, s.palette().colours[0], false);
    setColour(cr, rgb(60, 40, 30, 0.5));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    solid(cr, {b.cx() - b.w * 0.12, b.y + b.h * 0.04, b.w * 0.24, b.h * 0.11}, rgb(250, 230, 150), 2);
    polygonPath(cr, {b.cx() - b.w * 0.16, b.y + b.h * 0.04, b.cx(), b.y - b.h * 0.04, b.cx() + b.w * 0.16,
                     b.y + b.h * 0.04});
    solidPath(cr, s.palette().colours[3]);
    // The gallery is painted last to cover the joint between the tower and the lamp room.
    solid(cr, {b.cx() - b.w * 0.2, top - 4, b.w * 0.4, 8}, kDark, 2);
    if (s.time() == TimeOfDay::Evening) {
        s.addLamp(b.cx(), b.y + b.h * 0.1, 200);
    }
}

void building(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wall = mix(s.anyColour(), rgb(240, 225, 200), 0.6);
    const Colour trim = s.palette().trim;
    solid(cr, b, wall, 0);
    // The roof line, then rows of windows with shutters and flower boxes.
    solid(cr, {b.x - 8, b.y, b.w + 16, 22}, shade(trim, 0.9), 2);
    const double shop = b.bottom() - s.uniform(150, 180);
    // Columns are about 80 wide and stretched to fill the front: a width of 250 gives three of
    // 83.3. A narrow building still gets one.
    const int cols = std::max(1, int(b.w / 80));
    const double colW = b.w / cols;
    const Colour shutter = s.anyColour();
    // Rows of windows are stacked upward from 30 above the shop, 120 apart, until a window would
    // start within 40 of the roof. With the building's top at 0 and the shop at 400, they start at
    // 290, 170 and 50. A low building may get none.
    for (double y = shop - 110; y > b.y + 40; y -= 120) {
        for (int c = 0; c < cols; ++c) {
            const Box window = {b.x + c * colW + colW * 0.25, y, colW * 0.5, 80};
            solid(cr, window, mix(rgb(90, 110, 130), s.palette().wall, 0.3), 3);
            line(cr, window.cx(), window.y, window.cx(), window.bottom(), wall, 3);
            solid(cr, {window.x - 14, window.y, 13, window.h}, shutter, 2);
            solid(cr, {window.right() + 1, window.y, 13, window.h}, shutter, 2);
            if (s.chance(0.6)) {  // a balcony or a flower box with things on it
                // The area dips 2 below the top of the box drawn after it, so the box's front can
                // overlap the feet of the things in it.
                s.fillWithTrinkets({window.x - 6, window.bottom() - 40, window.w + 12, 44});
                solid(cr, {window.x - 10, window.bottom() + 2, window.w + 20, 12}, shade(trim, 0.8), 2);
            }
            if (s.time() == TimeOfDay::Evening && s.chance(0.5)) {
                // The glow is laid over the finished window, inset by 4 so that a dark frame
                // remains round it.
                fillRounded(cr, window.inset(4), 2, rgb(250, 210, 120));
                s.addLamp(window.cx(), window.cy(), 110);
            }
        }
    }
    // The shop on the ground floor.
    solid(cr, {b.x + 10, shop + 40, b.w - 20, b.bottom() - shop - 40}, shade(wall, 0.8), 2);
    fillRounded(cr, {b.x + 24, shop + 56, b.w - 48, b.bottom() - shop - 70}, 2,
                mix(rgb(80, 100, 120), s.palette().wall, 0.3));
    cairo_save(cr);
    // The awning comes after the shop front and covers its top 4; it also widens by 10 on both
    // sides toward the lower edge.
    polygonPath(cr, {b.x, shop, b.right(), shop, b.right() + 10, shop + 44, b.x - 10, shop + 44});
    cairo_clip_preserve(cr);
    stripes(cr, {b.x - 10, shop, b.w + 20, 44}, 22, s.anyColour(), kWhite, true);
    cairo_restore(cr);
    s.fillWithTrinkets({b.x + 30, shop + 70, b.w - 60, 60});
}

void stall(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = s.palette().wood;
    const double awning = b.y + b.h * 0.22, counter = b.y + b.h * 0.62;
    for (double x : {b.x + 8, b.right() - 16}) {
        solid(cr, {x, b.y + 10, 8, b.bottom() - b.y - 10}, shade(wood, 0.85), 2);
    }
    // Things hanging from the awning's frame.
    for (double x = b.x + 30; x < b.right() - 30; x += s.uniform(34, 50)) {
        line(cr, x, awning, x, awning + 24, kDark, 1.5);
        // The share of strings that carry something grows with clutter: 0.4 at 0, 0.7 at 0.5 and
        // all of them at 1. The string itself is drawn either way.
        if (s.chance(0.4 + 0.6 * s.difficulty().clutter)) {
            s.placeTrinket(x, awning + 70, s.uniform(34, 48));
        }
    }
    cairo_save(cr);
    polygonPath(cr, {b.x - 6, awning, b.x + 14, b.y, b.right() - 14, b.y, b.right() + 6, awning});
    cairo_clip_preserve(cr);
    stripes(cr, {b.x - 6, b.y, b.w + 12, awning - b.y}, 26, s.anyColour(), kWhite, true);
    cairo_restore(cr);
    // Half circles of radius 13 at the same start and pitch as the stripes above, so each one
    // closes off a stripe. The arc from 0 to pi bulges downward because y grows down.
    for (double x = b.x - 6; x < b.right() + 6; x += 26) {
        cairo_arc(cr, x + 13, awning, 13, 0, M_PI);
        solidPath(cr, s.anyColour());
    }
    // The counter heaped with produce, and other wares among it.
    for (double x = b.x + 6; x < b.right() - 40; x += s.uniform(60, 90)) {
        // A heap is 46 high but starts only 30 to 46 above the counter, so its bottom lies up to
        // 16 below the counter's top. The counter must be painted after it to hide that part.
        produceHeap(s, {x, counter - s.uniform(30, 46), s.uniform(50, 80), 46});
    }
    s.fillWithTrinkets({b.x + 10, counter - 60, b.w - 20, 62});
    solid(cr, {b.x, counter, b.w, b.bottom() - counter}, wood, 2);
    grain(cr, {b.x, counter, b.w, b.bottom() - counter}, wood, s.rng());
    solid(cr, {b.x - 6, counter - 4, b.w + 12, 12}, shade(wood, 0.85), 2);
}

void cart(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = s.palette().wood;
    // The load comes before the body for the same reason as on the stall: it reaches down to 0.39
    // of the height, and the body starts at 0.35.
    produceHeap(s, {b.x + 8, b.y + b.h * 0.05, b.w - 16, b.h * 0.34});
    s.fillWithTrinkets({b.x + 10, b.y, b.w - 20, b.h * 0.45});
    solid(cr, {b.x, b.y + b.h * 0.35, b.w, b.h * 0.35}, wood, 3);
    line(cr, b.right(), b.y + b.h * 0.4, b.right() + 40, b.y + b.h * 0.25, shade(wood, 0.8), 6);
    // Centre at 0.75 and radius 0.25 of the height put the wheel's lowest point on the bottom of
    // the box.
    solidEllipse(cr, b.x + b.w * 0.3, b.y + b.h * 0.75, b.h * 0.25, b.h * 0.25, shade(wood, 0.7));
    solidEllipse(cr, b.x + b.w * 0.3, b.y + b.h * 0.75, b.h * 0.08, b.h * 0.08, shade(wood, 1.1));
}

void wheelbarrow(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour paint = s.anyColour();
    // Reaches down to 0.45 of the height, past the tub's rim at 0.35, so the tub has to be painted
    // afterwards.
    s.fillWithTrinkets({b.x + 10, b.y, b.w * 0.6, b.h * 0.45});
    polygonPath(cr, {b.x, b.y + b.h * 0.35, b.x + b.w * 0.75, b.y + b.h * 0.35, b.x + b.w * 0.6,
                     b.y + b.h * 0.7, b.x + b.w * 0.12, b.y + b.h * 0.7});
    solidPath(cr, paint);
    line(cr, b.x + b.w * 0.7, b.y + b.h * 0.45, b.right(), b.y + b.h * 0.3, s.palette().wood, 5);
    solidEllipse(cr, b.x + b.w * 0.2, b.y + b.h * 0.8, b.h * 0.18, b.h * 0.18, kDark);
}

// ---- fillers ----------------------------------------------------------------------------

namespace {

// Enlarges the spot about its own centre, for things that float or hang. With `grow` 1.7 the width
// becomes 1.7 to 2.21 times the spot's and the height 1.36 to 1.87 times.
Box around(SceneCanvas& s, Box spot, double grow) {
    const double w = spot.w * grow * s.uniform(1.0, 1.3), h = spot.h * grow * s.uniform(0.8, 1.1);
    return {spot.cx() - w / 2, spot.cy() - h / 2, w, h};
}

// Something in the sky: a cloud, a kite or a balloon.
void skyFiller(SceneCanvas& s, Box spot) {
    // The number of case labels sets the weights: two for a cloud, three for a kite, and the
    // remaining value for a balloon.
    switch (s.pick(6)) {
        case 0:
        case 1:
            cloud(s, around(s, spot, 1.7));
            break;
        case 2:
        case 3:
        case 4: {
            const Box b = around(s, spot, 1.3);
            // Only the height is stretched, with the top kept in place. The sail uses 0.8 of its
            // box, and 0.8 of 1.3 is 1.04, so the sail itself about fills the original box.
            kite(s, {b.x, b.y, b.w, b.h * 1.3});
            break;
        }
        default:
            hotAirBalloon(s, around(s, spot, 1.3));
            break;
    }
}

// Unlike around, this fixes the foot, a fifth of the spot's height below the spot, and grows
// upward from there. With `grow` 1.5 the height is at least 1.2 times the spot's, so the box
// always reaches the spot's top or higher.
Box standingIn(SceneCanvas& s, Box spot, double grow) {
    const double w = spot.w * grow * s.uniform(1.0, 1.3), h = spot.h * grow * s.uniform(0.8, 1.1);
    return {spot.cx() - w / 2, spot.bottom() + spot.h * 0.2 - h, w, h};
}

}  // namespace

void gardenFiller(SceneCanvas& s, Box spot) {
    // Only a spot that ends above the horizon counts as sky; one that crosses it gets something
    // standing on the ground.
    if (spot.bottom() < s.horizon()) {
        skyFiller(s, spot);
        return;
    }
    const Box b = standingIn(s, spot, 1.5);
    switch (s.pick(4)) {
        case 0:
            flowerBed(s, b);
            break;
        case 1:
            rock(s, b);
            break;
        default:
            bush(s, b);
            break;
    }
}

void beachFiller(SceneCanvas& s, Box spot) {
    // Three zones, tested from the top down. With the horizon at 300, a spot ending above 280 is
    // sky, one centred above 370 is water, and the rest is sand. The order matters, because a sky
    // spot would pass the water test too.
    if (spot.bottom() < s.horizon() - 20) {
        skyFiller(s, spot);
        return;
    }
    if (spot.cy() < s.horizon() + 70) {  // out on the water
        const Box b = standingIn(s, spot, 1.6);
        if (s.chance(0.5)) {
            // Moving the top down by 0.3 and cutting the height to 0.7 leaves the bottom where it
            // was, so the boat is lower and longer but sits at the same level. The log in
            // forestFiller is fitted in the same way.
            rowingBoat(s, {b.x, b.y + b.h * 0.3, b.w * 1.3, b.h * 0.7});
        } else {
            rock(s, b);
        }
        return;
    }
    const Box b = standingIn(s, spot, 1.5);
    switch (s.pick(6)) {
        case 0:
            sandcastle(s, b);
            break;
        case 1:
            rock(s, b);
            break;
        case 2:
        case 3:
            towel(s, b);
            break;
        case 4:
            windbreak(s, b);
            break;
        default:
            deckChair(s, b);
            break;
    }
}

void forestFiller(SceneCanvas& s, Box spot) {
    if (spot.bottom() < s.horizon()) {
        // Above the horizon a forest gets leafy branches, not the clouds and kites of the other
        // places.
        overhangingBranch(s, around(s, spot, 2.0));
        return;
    }
    const Box b = standingIn(s, spot, 1.5);
    switch (s.pick(5)) {
        case 0:
            fern(s, b);
            break;
        case 1:
            rock(s, b);
            break;
        case 2:
            log(s, {b.x, b.y + b.h * 0.4, b.w * 1.3, b.h * 0.6});
            break;
        case 3:
            stump(s, b);
            break;
        default:
            bush(s, b);
            break;
    }
}

void marketFiller(SceneCanvas& s, Box spot) {
    // The sky starts only 100 above the horizon here, so a spot ending within that strip still
    // gets a standing prop.
    if (spot.bottom() < s.horizon() - 100) {
        skyFiller(s, spot);
        return;
    }
    const Box b = standingIn(s, spot, 1.5);
    switch (s.pick(3)) {
        case 0:
            indoor::crate(s, b);
            break;
        case 1:
            indoor::barrel(s, b);
            break;
        default:
            indoor::basket(s, b);
            break;
    }
}

}  // namespace assetgen::outdoor
