#include <algorithm>
#include <cmath>
#include <vector>

#include "furniture_kit.h"
#include "furniture_painters.h"

namespace assetgen::furniture {

namespace {

const Colour kSteel = rgb(185, 190, 200);

// Splits b into equal columns and keeps 3 free on each side of a door, which leaves 6 between
// neighbours. With b.w = 600 and 6 doors a column is 100 wide, and door 0 runs from 3 to 97.
void cabinetDoors(cairo_t* cr, Box b, int doors, const Look& l) {
    const double w = b.w / doors;
    for (int d = 0; d < doors; ++d) {
        const Box door = {b.x + d * w + 3, b.y + 3, w - 6, b.h - 6};
        solid(cr, door, l.main, 3);
        if (l.style == 2) {
            fillRounded(cr, door.inset(10), 2, kGlass);
            // The glint has fixed offsets, so it keeps its size whatever the size of the door.
            line(cr, door.x + 14, door.y + 14, door.x + 30, door.y + 40, kWhite, 3);
        } else {
            strokeRounded(cr, door.inset(8), 3, shade(l.main, 0.7), 2);
        }
        // Even doors carry the handle on the right and odd doors on the left, so handles meet in
        // pairs. In the 600 wide example they are centred at 85 and 115.
        const double hx = d % 2 ? door.x + 12 : door.right() - 12;
        solid(cr, {hx - 3, door.cy() - 12, 6, 24}, l.trim, 3);
    }
}

// Draws one seat filling b. A stool is legs, a foot bar and then a round seat at 20% of the height
// that covers the leg tops; a chair has a back over the upper 55% and legs below it.
void chair(cairo_t* cr, Box b, const Look& l, bool stool) {
    if (stool) {
        legs(cr, b.x + 6, b.right() - 6, b.y + b.h * 0.2, b.h * 0.8, 6, l.trim);
        solid(cr, {b.x + 8, b.y + b.h * 0.6, b.w - 16, 5}, l.trim, 2);
        solidEllipse(cr, b.cx(), b.y + b.h * 0.2, b.w * 0.5, 9, l.accent);
        return;
    }
    solid(cr, {b.x + 6, b.y, b.w - 12, b.h * 0.55}, l.accent, 6);
    legs(cr, b.x + 4, b.right() - 4, b.y + b.h * 0.55, b.h * 0.45, 7, l.trim);
    // The seat goes on last to hide where back and legs meet. With b.h = 160 it covers 80 to 90
    // and the joint is at 88.
    solid(cr, {b.x, b.y + b.h * 0.5, b.w, 10}, shade(l.accent, 0.8), 3);
}

}  // namespace

void cornice(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 1:  // a wooden beam on brackets
            solid(cr, {b.x, b.y + b.h * 0.2, b.w, b.h * 0.5}, l.main, 2);
            // A bracket is 30 wide and starts more than 40 before the right end, so it finishes at
            // least 10 inside the beam.
            for (double x = b.x + 60; x < b.right() - 40; x += 180) {
                solidPolygon(cr, {{x, b.y + b.h * 0.7}, {x + 30, b.y + b.h * 0.7}, {x + 30, b.bottom()}},
                             shade(l.main, 0.8));
            }
            for (double x = b.x + 20; x < b.right(); x += 50) {
                line(cr, x, b.y + b.h * 0.3, x + 30, b.y + b.h * 0.3, shade(l.main, 0.8), 1.5);
            }
            break;
        case 2:  // a painted tile frieze
            solid(cr, b, l.main, 2);
            for (double x = b.x + 8; x < b.right() - 30; x += 36) {
                // Tiles are 30 wide on a step of 36, leaving gaps of 6. Dividing the distance from
                // b.x by that same step gives the tile number, so colours alternate from the
                // accent; the starting offset of 8 keeps the quotient clear of whole numbers,
                // where rounding could flip it.
                fillRounded(cr, {x, b.y + 10, 30, b.h - 20}, 3, int((x - b.x) / 36) % 2 ? l.trim : l.accent);
                fillCircle(cr, x + 15, b.cy(), 6, kWhite);
            }
            break;
        case 3:  // a rail of little lights
            solid(cr, {b.x, b.y, b.w, b.h * 0.3}, l.main, 2);
            for (double x = b.x + 30; x < b.right(); x += 60) {
                line(cr, x, b.y + b.h * 0.3, x, b.y + b.h * 0.55, kDark, 2);
                // The glow goes down before the bulb so that the bulb keeps a crisp edge.
                glow(cr, x, b.y + b.h * 0.7, 24, rgb(255, 230, 150));
                // The lights sit at 30, 90, 150 and so on, which divide by 60 to 0.5, 1.5 and 2.5
                // and truncate to 0, 1 and 2. The step and the divisor have to change together.
                fillCircle(cr, x, b.y + b.h * 0.7, 8, int((x - b.x) / 60) % 2 ? l.accent : l.trim);
            }
            break;
        default:  // plain moulding
            fillRoundedGradient(cr, b, 0, shade(l.main, 1.1), shade(l.main, 0.85));
            line(cr, b.x, b.y + b.h * 0.35, b.right(), b.y + b.h * 0.35, shade(l.main, 0.7), 2);
            line(cr, b.x, b.y + b.h * 0.7, b.right(), b.y + b.h * 0.7, shade(l.main, 0.75), 2);
            break;
    }
}

// Paints the body and a lighter strip down its left side, then the door split and handles for the
// style, and last the note and feet that all styles share.
void fridge(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double r = l.style == 2 ? 30 : 8;
    solid(cr, b, l.main, r);
    fillRounded(cr, {b.x + 6, b.y + 6, b.w * 0.25, b.h - 12}, r, shade(l.main, 1.12));
    if (l.style == 3) {  // side by side with a water dispenser
        line(cr, b.cx(), b.y + 6, b.cx(), b.bottom() - 6, shade(l.main, 0.6), 3);
        solid(cr, {b.cx() - 24, b.y + 22, 12, b.h * 0.35}, l.trim, 4);
        solid(cr, {b.cx() + 12, b.y + 22, 12, b.h * 0.35}, l.trim, 4);
        // The dispenser belongs to the left door and must stay clear of its handle, which depends
        // on the width: at 240 wide it ends at 92 and the handle starts at 96.
        solid(cr, {b.x + 20, b.y + b.h * 0.2, b.w * 0.3, b.h * 0.18}, shade(l.main, 0.7), 4);
    } else {
        // The line between the upper and lower door. The upper handle starts 60 above it, so that
        // door needs to be taller than 60; a fridge 400 tall in style 2 puts the split at 120.
        const double split = b.y + b.h * (l.style == 2 ? 0.3 : 0.38);
        line(cr, b.x + 4, split, b.right() - 4, split, shade(l.main, 0.6), 3);
        solid(cr, {b.right() - 24, split - 60, 10, 44}, l.trim, 4);
        solid(cr, {b.right() - 24, split + 20, 10, 70}, l.trim, 4);
        if (l.style == 2) {
            drawText(cr, "COOL", b.cx(), b.y + b.h * 0.6, 22, l.accent);
        }
    }
    // Notes stuck on the door.
    fillRounded(cr, {b.x + b.w * 0.25, b.y + b.h * 0.55, 30, 30}, 2, l.accent);
    fillCircle(cr, b.x + b.w * 0.25 + 15, b.y + b.h * 0.55 + 4, 3, kDark);
    // The feet are 2 tall and lie within the box, so they add nothing to the height of the fridge.
    legs(cr, b.x + 10, b.right() - 10, b.bottom() - 2, 2, 14, kDark);
}

void wallCabinets(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    // The runs either side of the gap left for the hood; a door is about a
    // sixth of the whole width.
    std::vector<Box> runs;
    if (f.gapRight <= f.gapLeft) {
        runs.push_back(b);
    } else {
        if (f.gapLeft - b.x > 20) runs.push_back({b.x, b.y, f.gapLeft - b.x, b.h});
        if (b.right() - f.gapRight > 20) runs.push_back({f.gapRight, b.y, b.right() - f.gapRight, b.h});
    }
    for (const Box& run : runs) {
        if (l.style == 3) {  // open shelves with jars
            for (int s = 0; s < 2; ++s) {
                const double y = run.y + run.h * (0.45 + 0.5 * s);
                solid(cr, {run.x, y, run.w, 10}, l.main, 2);
                for (double x = run.x + 14; x < run.right() - 30; x += 46) {
                    const double h = 26 + std::fmod(x * 7, 14);
                    solid(cr, {x, y - h, 28, h}, int(x / 46) % 2 ? mix(l.accent, kWhite, 0.4) : kGlass, 5);
                    solid(cr, {x + 2, y - h - 6, 24, 7}, l.trim, 2);
                }
            }
            continue;
        }
        solid(cr, run, shade(l.main, 0.8), 2);
        cabinetDoors(cr, run.inset(3), std::max(1, int(std::lround(run.w / (b.w / 6)))), l);
    }
}

// Stacks the counter by fractions of its height: the worktop covers 8% to 18%, the cupboards 16%
// to 94% and the plinth the rest. The worktop is painted after the cupboards because it overlaps
// their top edge, and it sticks out 4 beyond the box on both sides.
void counter(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box base = {b.x, b.y + b.h * 0.16, b.w, b.h * 0.78};
    solid(cr, base, shade(l.main, 0.8), 2);
    cabinetDoors(cr, base.inset(3), l.style == 3 ? 4 : 6, l);
    // Painted over the upper part of the doors. The four drawers match the four doors asked for
    // above, so the two counts go together.
    if (l.style == 3) {  // drawers across the top
        for (int i = 0; i < 4; ++i) {
            solid(cr, {base.x + 6 + i * base.w / 4, base.y + 6, base.w / 4 - 12, 22}, shade(l.main, 1.1), 3);
        }
    }
    fillRounded(cr, {b.x, b.bottom() - b.h * 0.06, b.w, b.h * 0.06}, 0, kDark);  // plinth
    solid(cr, {b.x - 4, b.y + b.h * 0.08, b.w + 8, b.h * 0.1}, l.accent, 2);     // worktop
    // Sink and hob on the worktop.
    solid(cr, {b.x + b.w * 0.15, b.y + b.h * 0.1, b.w * 0.18, 6}, kSteel, 2);
    // The tap is a single open curve, stroked rather than filled. Its control points are 24 above
    // the box, but the curve stays below them: on a counter 300 tall it peaks about 15 above b.y.
    cairo_move_to(cr, b.x + b.w * 0.22, b.y + b.h * 0.1);
    cairo_curve_to(cr, b.x + b.w * 0.22, b.y - 24, b.x + b.w * 0.28, b.y - 24, b.x + b.w * 0.28, b.y);
    setColour(cr, kSteel);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        // The rings are 44 wide and 9% of the width apart, which is 54 on a counter of 600.
        solidEllipse(cr, b.x + b.w * (0.5 + 0.09 * i), b.y + b.h * 0.11, 22, 5, kDark);
    }
}

// Fills the box with a darker ground, which remains visible as joints because the tiles are
// smaller than their cells.
void splashback(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    // The tile loops run past the right and bottom edges, and the clip cuts those tiles at the
    // box. The save is paired with the restore at the end; without it the clip would also cut
    // whatever is painted next.
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    fillRounded(cr, b, 0, shade(l.main, 0.8));
    switch (l.style) {
        case 2:  // a mosaic
            for (double y = b.y; y < b.bottom(); y += 18) {
                for (double x = b.x; x < b.right(); x += 18) {
                    const int k = int(x * 13 + y * 7) % 3;
                    fillRounded(cr, {x + 1, y + 1, 16, 16}, 2,
                                k == 0 ? l.main : (k == 1 ? l.trim : l.accent));
                }
            }
            break;
        case 3:  // patterned squares
            for (double y = b.y; y < b.bottom(); y += 44) {
                for (double x = b.x; x < b.right(); x += 44) {
                    fillRounded(cr, {x + 1, y + 1, 42, 42}, 1, l.main);
                    // polygon only lays the path, so the diamond is filled here without a rim. Its
                    // corners are 4 from the edges of the 44 cell.
                    polygon(cr, {{x + 22, y + 4}, {x + 40, y + 22}, {x + 22, y + 40}, {x + 4, y + 22}});
                    setColour(cr, l.accent);
                    cairo_fill(cr);
                    fillCircle(cr, x + 22, y + 22, 6, l.trim);
                }
            }
            break;
        default:  // white brick tiles
            for (int row = 0; row * 22 < b.h; ++row) {
                // Odd rows start 24 further left, half of the 48 step, so the upright joints are
                // staggered. The clip trims the brick that begins outside, and also the last row:
                // at b.h = 100 row 4 starts at 88 and would reach 109.
                for (double x = b.x - (row % 2) * 24; x < b.right(); x += 48) {
                    fillRounded(cr, {x + 1, b.y + row * 22 + 1, 46, 20}, 2, l.main);
                }
            }
            break;
    }
    cairo_restore(cr);
}

void utensilRail(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2:  // a shelf of jars
            solid(cr, {b.x, b.bottom() - 12, b.w, 12}, l.main, 2);
            for (double x = b.x + 12; x < b.right() - 30; x += 54) {
                const double h = b.h * (0.6 + 0.3 * std::fmod(x, 3.0) / 3);
                solid(cr, {x, b.bottom() - 12 - h, 36, h}, kGlass, 6);
                // The contents are painted over the glass and stop 5% of the jar height above its
                // base, so a strip of glass shows beneath them.
                fillRounded(cr, {x + 4, b.bottom() - 12 - h * 0.55, 28, h * 0.5}, 4,
                            int(x / 54) % 2 ? l.accent : l.trim);
                // The lid reaches 6 above the jar and 2 down over it, hiding the rim.
                solid(cr, {x + 2, b.bottom() - 18 - h, 32, 8}, l.main, 2);
            }
            break;
        case 3:  // herbs in pots on a ledge
            solid(cr, {b.x, b.bottom() - 10, b.w, 10}, l.main, 2);
            for (double x = b.x + 20; x < b.right() - 40; x += 70) {
                for (int k = 0; k < 5; ++k) {
                    // Five leaves fan out 7 apart around x + 20, the middle of the 40 wide pot.
                    // Odd ones hang 8 lower, and the shade factor climbs from 0.8 to 1.2 so that
                    // they stand apart.
                    fillEllipse(cr, x + 20 + (k - 2) * 7, b.y + 14 + (k % 2) * 8, 9, 14,
                                shade(l.accent, 0.8 + 0.1 * k));
                }
                pot(cr, {x, b.bottom() - 10 - b.h * 0.4, 40, b.h * 0.4}, l.trim);
            }
            break;
        default: {  // a steel rail with hanging utensils
            solid(cr, {b.x, b.y + 4, b.w, 8}, kSteel, 4);
            int k = 0;
            // k counts the hooks alongside x and repeats three shapes in turn. The hook ends at
            // b.y + 22, where the long handles begin.
            for (double x = b.x + 30; x < b.right() - 20; x += 56, ++k) {
                line(cr, x, b.y + 10, x, b.y + 22, kDark, 2);
                switch (k % 3) {
                    case 0:
                        line(cr, x, b.y + 22, x, b.bottom() - 14, l.trim, 4);
                        // The head is painted after the handle and overlaps its end by 3, so the
                        // two look joined.
                        solidEllipse(cr, x, b.bottom() - 10, 9, 7, l.trim);
                        break;
                    case 1:
                        line(cr, x, b.y + 22, x, b.bottom() - 22, l.accent, 4);
                        solid(cr, {x - 9, b.bottom() - 24, 18, 22}, l.accent, 3);
                        break;
                    default:
                        solidEllipse(cr, x, b.y + b.h * 0.6, 18, 18, kDark);
                        break;
                }
            }
            break;
        }
    }
}

// Each style paints the chimney first, then the canopy, then a bar along the bottom that hides the
// canopy's lower edge.
void cookerHood(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2:  // glass and steel
            solid(cr, {b.cx() - b.w * 0.15, b.y, b.w * 0.3, b.h * 0.6}, l.main, 2);
            solidPolygon(cr,
                         {{b.x, b.bottom() - 30},
                          {b.right(), b.bottom() - 50},
                          {b.right(), b.bottom() - 40},
                          {b.x, b.bottom() - 20}},
                         kGlass);
            solid(cr, {b.x + 10, b.bottom() - 18, b.w - 20, 16}, l.main, 3);
            break;
        case 3:  // a copper dome
            solid(cr, {b.cx() - b.w * 0.12, b.y, b.w * 0.24, b.h * 0.4}, l.main, 2);
            // The dome is one curve between the two lower corners, closed by a straight base at
            // b.bottom() - 10. The bar below spans 14 to 2 above the bottom and covers that base.
            cairo_move_to(cr, b.x, b.bottom() - 10);
            cairo_curve_to(cr, b.x + 10, b.y + b.h * 0.35, b.right() - 10, b.y + b.h * 0.35, b.right(),
                           b.bottom() - 10);
            cairo_close_path(cr);
            fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
            solid(cr, {b.x - 2, b.bottom() - 14, b.w + 4, 12}, shade(l.main, 0.8), 3);
            break;
        default:  // a steel chimney hood
            solid(cr, {b.cx() - b.w * 0.18, b.y, b.w * 0.36, b.h * 0.55}, l.main, 2);
            solidPolygon(cr,
                         {{b.cx() - b.w * 0.22, b.y + b.h * 0.55},
                          {b.cx() + b.w * 0.22, b.y + b.h * 0.55},
                          {b.right(), b.bottom() - 16},
                          {b.x, b.bottom() - 16}},
                         l.main);
            solid(cr, {b.x, b.bottom() - 18, b.w, 16}, shade(l.main, 0.85), 2);
            break;
    }
    for (int i = 0; i < 2; ++i) {
        // At 10 above the bottom the dots land on the lower bar in all three styles, so moving a
        // bar means checking this height.
        fillCircle(cr, b.x + b.w * (0.35 + 0.3 * i), b.bottom() - 10, 3, l.accent);
    }
}

// Hangs three lamps centred at 17%, 50% and 83% of the width, the middle one lower. Each lamp is
// 26% wide on a spacing of 33%, which leaves 7% between neighbours.
void pendantLights(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    for (int i = 0; i < 3; ++i) {
        const double cx = b.x + b.w * (0.17 + 0.33 * i);
        const double drop = b.h * (i == 1 ? 0.55 : 0.42);
        line(cr, cx, b.y, cx, b.y + drop, kDark, 2.5);
        const Box lamp = {cx - b.w * 0.13, b.y + drop, b.w * 0.26, b.h * 0.3};
        // The glow is painted before the shade so that it appears to come from behind it.
        glow(cr, cx, lamp.bottom(), b.w * 0.18, rgb(255, 230, 150));
        switch (l.style) {
            case 2:
                solidEllipse(cr, cx, lamp.cy() + 6, lamp.w * 0.4, lamp.w * 0.4, mix(l.main, kWhite, 0.5));
                break;
            case 3:
                solidPolygon(cr,
                             {{cx - 6, lamp.y},
                              {cx + 6, lamp.y},
                              {lamp.right(), lamp.bottom()},
                              {lamp.x, lamp.bottom()}},
                             l.main);
                for (int k = 1; k < 4; ++k) {
                    // The ribs fan out from the middle of the top edge to the quarter points of
                    // the bottom edge.
                    line(cr, cx, lamp.y, lamp.x + lamp.w * k / 4, lamp.bottom(), shade(l.main, 0.6), 1.5);
                }
                break;
            default:
                cairo_move_to(cr, lamp.x, lamp.bottom());
                cairo_curve_to(cr, lamp.x, lamp.y - 6, lamp.right(), lamp.y - 6, lamp.right(), lamp.bottom());
                cairo_close_path(cr);
                fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
                break;
        }
        fillCircle(cr, cx, lamp.bottom() - 2, 6, rgb(255, 245, 200));
    }
}

// Seats are painted first and the table over them, so they look pushed in. With b.w = 500 a seat
// is 70 wide and the table runs from 49 to 451, covering 21 of each seat.
void diningTable(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double chairW = b.w * 0.14;
    const bool stools = l.style != 1;
    chair(cr, {b.x, b.y + b.h * 0.25, chairW, b.h * 0.75}, l, stools);
    chair(cr, {b.right() - chairW, b.y + b.h * 0.25, chairW, b.h * 0.75}, l, stools);
    const Box t = {b.x + chairW * 0.7, b.y + b.h * 0.35, b.w - chairW * 1.4, b.h * 0.65};
    switch (l.style) {
        case 2:  // a round white table on a pedestal
            solidPolygon(cr,
                         {{t.cx() - 12, t.y + 10},
                          {t.cx() + 12, t.y + 10},
                          {t.cx() + 50, t.bottom()},
                          {t.cx() - 50, t.bottom()}},
                         l.trim);
            // The top follows the pedestal because it has to hide the pedestal's flat upper end.
            solidEllipse(cr, t.cx(), t.y + 8, t.w * 0.45, 18, l.main);
            break;
        case 3:  // a kitchen island
            solid(cr, {t.x + 10, t.y + 14, t.w - 20, t.h - 14}, l.main, 3);
            cabinetDoors(cr, {t.x + 14, t.y + 24, t.w - 28, t.h - 34}, 4, l);
            solid(cr, {t.x - 6, t.y, t.w + 12, 18}, l.trim, 3);
            break;
        default:  // a wooden table
            legs(cr, t.x + 14, t.right() - 14, t.y + 16, t.h - 16, 14, shade(l.main, 0.8));
            // The top is 20 thick and the legs begin 16 down, so it covers their first 4.
            solid(cr, {t.x, t.y, t.w, 20}, l.main, 3);
            break;
    }
    // A bowl of fruit in the middle.
    solidEllipse(cr, t.cx(), t.y - 8, 34, 12, kWhite);
    for (int i = -1; i <= 1; ++i) {
        // The fruits are 16 apart with a radius of 10, so they overlap by 4 and read as a heap.
        fillCircle(cr, t.cx() + i * 16, t.y - 18, 10, i == 0 ? rgb(230, 150, 40) : rgb(200, 40, 40));
    }
}

}  // namespace assetgen::furniture
