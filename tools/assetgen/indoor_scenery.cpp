/*
 * Paints indoor scenery with cairo: the bare room goes to the scene's base surface, and furniture,
 * wall units and fillers go to its scenery surface. A painter takes the scene and a box, draws
 * sizes and colours at random from the scene, and works from back to front, so the order of its
 * calls decides what hides what. bookRun and jarRun feed stockShelf, which fills the shelved
 * units, while fillWithTrinkets adds loose things on or in a piece. roomFiller chooses a filler
 * for a bare spot by whether the spot lies on the wall or the floor.
 */
#include "indoor_scenery.h"

#include <algorithm>
#include <cmath>

#include "furniture.h"
#include "scenery_kit.h"

namespace assetgen::indoor {

namespace {

using namespace scenery;

// Not taken from the palette, so the fire opening, lamp stems and hanging cords start from the
// same dark tone in every theme.
const Colour kDark = rgb(55, 42, 38);
const Colour kGlass = rgb(195, 225, 240);

Look lookOf(SceneCanvas& s, Colour main) {
    return {main, s.palette().trim, s.anyColour(), 1 + s.pick(3)};
}

// Each call draws a new tone, from 15 per cent darker to 12 per cent lighter. Keep the result in a
// variable when several parts of a piece must match.
Colour woodTone(SceneCanvas& s) {
    return shade(s.palette().wood, s.uniform(0.85, 1.12));
}

// A row of book spines standing on `shelf.bottom()`, from shelf.x for `width`.
double bookRun(SceneCanvas& s, Box shelf, double width) {
    cairo_t* cr = s.scenery();
    double x = shelf.x;
    // Only a spine's start is tested, so the last one may run past `width`. With a width of 30, a
    // spine starting at 23 and 14 wide ends at 37.
    while (x < shelf.x + width - 6) {
        const double w = s.uniform(7, 14);
        const double h = shelf.h * s.uniform(0.62, 0.95);
        const Colour c = shade(s.anyColour(), s.uniform(0.7, 1.0));
        if (s.chance(0.12)) {  // one leaning on its neighbour
            cairo_save(cr);
            // The origin moves to the spine's lower left corner so that it turns about its foot.
            // With y growing downwards, the negative angle tips the top to the left, over the
            // spine before it, and the extra 6 below makes up for the tilt.
            cairo_translate(cr, x, shelf.bottom());
            cairo_rotate(cr, -0.25);
            solid(cr, {0, -h, w, h}, c, 1);
            cairo_restore(cr);
            x += w + 6;
            continue;
        }
        solid(cr, {x, shelf.bottom() - h, w, h}, c, 1);
        line(cr, x + 2, shelf.bottom() - h * 0.8, x + w - 2, shelf.bottom() - h * 0.8, shade(c, 1.3), 1.5);
        x += w + s.uniform(0, 1.5);
    }
    // The distance really used, which may be more than `width`. stockShelf moves on by this value,
    // so the next group doesn't start inside the run.
    return x - shelf.x;
}

// A row of jars and tins standing on `shelf.bottom()`, from shelf.x for `width`.
double jarRun(SceneCanvas& s, Box shelf, double width) {
    cairo_t* cr = s.scenery();
    double x = shelf.x;
    while (x < shelf.x + width - 12) {
        const double w = s.uniform(16, 26), h = shelf.h * s.uniform(0.4, 0.7);
        const Colour c = s.anyColour();
        solid(cr, {x, shelf.bottom() - h, w, h}, s.chance(0.5) ? mix(c, rgb(255, 255, 255), 0.35) : c,
              w * 0.25);
        // The lid rises 5 above the jar and overlaps its top 2, so no gap shows between them. A
        // jar therefore needs 5 more than its own height under the shelf above.
        solid(cr, {x - 1, shelf.bottom() - h - 5, w + 2, 7}, shade(s.palette().trim, s.uniform(0.8, 1.1)), 2);
        fillRounded(cr, {x + 3, shelf.bottom() - h * 0.7, w - 6, h * 0.35}, 2,
                    mix(c, rgb(245, 235, 210), 0.6));
        x += w + s.uniform(2, 5);
    }
    return x - shelf.x;
}

// Books, jars and small things along one shelf, in the room's own mix.
void stockShelf(SceneCanvas& s, Box shelf) {
    double x = shelf.x + s.uniform(0, 10);
    while (x < shelf.right() - 20) {
        const double room = shelf.right() - x;
        // One draw is split by the theme's shares. With books at 0.5 and jars at 0.3, a draw below
        // 0.5 gives books, one below 0.8 gives jars, and the rest give a single thing. Shares that
        // add up to 1 leave no single things.
        const double kind = s.uniform(0, 1);
        if (kind < s.theme().books) {
            // The run takes its start, height and foot from the box but not its width. The last
            // argument sets the length, and capping it by `room` keeps the overrun at the shelf's
            // end small.
            x += bookRun(s, {x, shelf.y, shelf.w, shelf.h}, std::min(room, s.uniform(30, 80))) +
                 s.uniform(2, 8);
        } else if (kind < s.theme().books + s.theme().jars) {
            x += jarRun(s, {x, shelf.y, shelf.w, shelf.h}, std::min(room, s.uniform(40, 90))) +
                 s.uniform(2, 8);
        } else {
            const double h = std::min(shelf.h * s.uniform(0.55, 0.85), room * 0.9);
            // The chance grows with clutter: 0.35 gives 0.675 and 1 gives 1. x moves on even when
            // nothing is placed, which is what leaves gaps on the shelves of easy levels. Things
            // of 14 or less are left out.
            if (h > 14 && s.chance(0.5 + 0.5 * s.difficulty().clutter)) {
                s.placeTrinket(x + h / 2, shelf.bottom() + 1, h);
            }
            x += h * s.uniform(0.85, 1.15);
        }
    }
}

// A plank on two brackets, under `bottomY`.
void plank(SceneCanvas& s, double x, double y, double w, Colour wood) {
    // `y` is the plank's upper edge, so whatever stands on it should end there. The plank is 9
    // thick and its brackets reach down to y + 22, whatever the size of the piece that uses it.
    cairo_t* cr = s.scenery();
    solid(cr, {x, y, w, 9}, wood, 2);
    for (double bx : {x + w * 0.15, x + w * 0.85 - 8}) {
        polygonPath(cr, {bx, y + 9, bx + 8, y + 9, bx + 8, y + 22, bx, y + 12});
        solidPath(cr, shade(wood, 0.8));
    }
}

// Declared ahead because crateStack uses it before its definition further down. Both stand in the
// unnamed namespace and must keep the same signature.
void crateCubby(SceneCanvas& s, Box b);

}  // namespace

// ---- the bare room ---------------------------------------------------------------

void windowPane(SceneCanvas& s, Box glass, bool arched) {
    cairo_t* cr = s.scenery();
    const HuntPalette& p = s.palette();
    static constexpr Colour kHigh[] = {rgb(140, 195, 240), rgb(245, 170, 120), rgb(30, 38, 80)};
    static constexpr Colour kLow[] = {rgb(215, 235, 250), rgb(255, 220, 170), rgb(80, 70, 120)};
    // The order Day, Afternoon, Evening indexes both colour tables, so a new time of day needs an
    // entry in each, and in the sky table of roundWindow.
    const int t = int(s.time());
    auto pane = [&](Box b) {
        cairo_new_path(cr);
        if (arched) {
            // The half circle starts half the width below the top. A box 100 wide and 160 high has
            // straight sides for its lower 110, and a box lower than half its width can't hold the
            // arch.
            cairo_move_to(cr, b.x, b.bottom());
            cairo_line_to(cr, b.x, b.y + b.w / 2);
            cairo_arc(cr, b.cx(), b.y + b.w / 2, b.w / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, b.right(), b.bottom());
            cairo_close_path(cr);
        } else {
            roundedRect(cr, b, 3);
        }
    };
    const Box frameBox = {glass.x - 12, glass.y - 12, glass.w + 24, glass.h + 24};
    pane(frameBox);
    solidPath(cr, p.trim);
    // The clip holds the sky and hills to the glass. The land ellipses are centred on its lower
    // edge, so only their upper halves show. The clip must end before the sill, which lies outside
    // the glass.
    cairo_save(cr);
    pane(glass);
    cairo_clip(cr);
    fillRoundedGradient(cr, glass, 0, kHigh[t], kLow[t]);
    // What is outside: a moon or a cloud, and a line of hills and treetops.
    if (s.time() == TimeOfDay::Evening) {
        fillCircle(cr, glass.x + glass.w * 0.7, glass.y + glass.h * 0.25, 12, rgb(240, 235, 210));
    } else {
        fillEllipse(cr, glass.x + glass.w * 0.3, glass.y + glass.h * 0.25, 26, 9, rgb(255, 255, 255, 0.8));
    }
    // The share of sky colour rises with the time of day, 0.35, 0.6 and 0.85, so the hills sink
    // into the evening sky instead of staying bright green.
    const Colour land = mix(rgb(110, 160, 90), kHigh[t], 0.35 + 0.25 * t);
    fillEllipse(cr, glass.x + glass.w * 0.2, glass.bottom(), glass.w * 0.5, glass.h * 0.22, land);
    fillEllipse(cr, glass.x + glass.w * 0.85, glass.bottom(), glass.w * 0.45, glass.h * 0.3,
                shade(land, 0.9));
    cairo_restore(cr);
    line(cr, glass.cx(), glass.y, glass.cx(), glass.bottom(), p.trim, 7);
    line(cr, glass.x, glass.y + glass.h * 0.55, glass.right(), glass.y + glass.h * 0.55, p.trim, 7);
    solid(cr, {frameBox.x - 10, glass.bottom() + 4, frameBox.w + 20, 14}, shade(p.trim, 0.92),
          2);  // the sill
}

// Wall, floor, rug and beams go to base() rather than scenery(). Fillers are later slid under the
// scenery only, so they still appear in front of these.
void wallpaper(SceneCanvas& s, Box wall) {
    const HuntPalette& p = s.palette();
    paintFurniture(s.base(), Furniture::Wall, rectFrame(wall),
                   {p.wall, mix(p.wall, p.trim, 0.25), s.anyColour(), 1 + s.pick(3)});
    // A skirting board along the floor.
    fillRounded(s.base(), {wall.x, wall.bottom() - 14, wall.w, 14}, 0, shade(p.wood, 0.9));
}

void floorboards(SceneCanvas& s, Box floor) {
    const HuntPalette& p = s.palette();
    paintFurniture(s.base(), Furniture::Floor, rectFrame(floor),
                   {p.floor, shade(p.floor, 0.8), shade(p.floor, 0.6), 1 + s.pick(3)});
}

void rug(SceneCanvas& s, Box box) {
    const HuntPalette& p = s.palette();
    paintFurniture(s.base(), Furniture::Rug, rectFrame(box),
                   {s.anyColour(), p.trim, s.anyColour(), 1 + s.pick(3)});
}

void roofBeams(SceneCanvas& s, Box wall) {
    cairo_t* cr = s.base();
    const Colour wood = shade(s.palette().wood, 0.75);
    // Sloping rafters from the ridge to both sides, and boards between them.
    for (double x = wall.x - 60; x < wall.right() + 60; x += 150) {
        polygonPath(cr, {x, wall.y, x + 26, wall.y, x + 26 + (x - wall.cx()) * 0.25, wall.bottom(),
                         x + (x - wall.cx()) * 0.25, wall.bottom()});
        solidPath(cr, wood);
    }
    solid(cr, {wall.x - 5, wall.y + 40, wall.w + 10, 24}, shade(wood, 0.9), 2);
}

// ---- wall units -------------------------------------------------------------------

void bookcase(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const Box frame = {b.x, b.y + s.uniform(10, 60), b.w, b.bottom() - b.y};
    const Box body = {frame.x, frame.y, frame.w, frame.bottom() - frame.y};
    solid(cr, body, wood, 3);
    grain(cr, body, wood, s.rng());
    const double shelfH = s.uniform(72, 90);
    // The count is rounded down and the remainder spread over the shelves. A body 400 high with a
    // shelf height of 80 gives int(370 / 80) = 4 shelves of 92.5 each. Even a low case gets two.
    const int shelves = std::max(2, int((body.h - 30) / shelfH));
    const double inner = (body.h - 30) / shelves;
    for (int k = 0; k < shelves; ++k) {
        const Box space = {body.x + 10, body.y + 14 + k * inner, body.w - 20, inner - 10};
        fillRounded(cr, space, 1, shade(wood, 0.5));
        stockShelf(s, space);
        // The board goes on after the stock, because stockShelf places single things one unit
        // below the space and the board then covers their feet. It takes 9 of the 10 that each
        // space leaves free.
        solid(cr, {body.x + 5, space.bottom(), body.w - 10, 9}, shade(wood, 1.08), 1);
    }
    solid(cr, {body.x - 6, body.y - 6, body.w + 12, 14}, shade(wood, 0.9), 2);
}

void openShelves(SceneCanvas& s, Box b) {
    const Colour wood = woodTone(s);
    const double gap = s.uniform(78, 96);
    // `y` is the top of a plank and the stock stands in the gap above it. Even the highest first
    // plank, 90 down with a gap of 96, keeps its stock inside the box: it starts at 90 - 96 + 14 =
    // 8.
    for (double y = b.y + s.uniform(90, 130); y < b.bottom() - 60; y += gap) {
        const double inset = s.uniform(0, b.w * 0.12);
        const Box shelf = {b.x + inset, y - gap + 14, b.w - 2 * inset, gap - 16};
        stockShelf(s, shelf);
        plank(s, shelf.x - 6, y, shelf.w + 12, wood);
    }
    // A low cupboard below.
    const double top = b.bottom() - s.uniform(90, 130);
    solid(s.scenery(), {b.x + 4, top, b.w - 8, b.bottom() - top}, shade(wood, 0.95), 3);
    s.fillWithTrinkets({b.x + 10, top - 50, b.w - 20, 50});
}

void windowBay(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const HuntPalette& p = s.palette();
    const Box glass = {b.x + b.w * 0.12, b.y + s.uniform(50, 80), b.w * 0.76,
                       (b.bottom() - b.y) * s.uniform(0.45, 0.55)};
    windowPane(s, glass, s.chance(0.4));
    // The light is centred below the glass, so that it falls into the room rather than on the
    // window itself.
    s.addDaylight(glass.cx(), glass.bottom() + 40, glass.w * 1.4);
    // Pots and things along the sill.
    s.fillWithTrinkets({glass.x - 4, glass.bottom() - 66, glass.w + 8, 52});
    // The curtains follow the pots, so they hang in front of those at the ends of the sill. They
    // span the whole box: the glass takes 0.76 of the width and the curtains add 0.12 on either
    // side.
    paintFurniture(cr, Furniture::Curtains,
                   rectFrame({glass.x - b.w * 0.12, glass.y - 24, glass.w + b.w * 0.24, glass.h + 50}),
                   {s.anyColour(), p.trim, s.anyColour(), 1 + s.pick(2)});
    // A low cabinet under the window with things on top.
    const double top = glass.bottom() + s.uniform(40, 80);
    // With 40 or less to the floor the cabinet is left out, together with the things on it, so a
    // short box gives just the window.
    if (top < b.bottom() - 40) {
        const Colour wood = woodTone(s);
        solid(cr, {b.x + 6, top, b.w - 12, b.bottom() - top}, wood, 3);
        for (double y = top + 12; y < b.bottom() - 24; y += 40) {
            solid(cr, {b.x + 16, y, b.w - 32, 30}, shade(wood, 1.08), 3);
            fillCircle(cr, b.cx(), y + 15, 4, p.trim);
        }
        s.fillWithTrinkets({b.x + 10, top - 56, b.w - 20, 56});
    }
}

void fireplace(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const HuntPalette& p = s.palette();
    const Colour stone = mix(p.trim, p.wall, 0.35);
    const double mantel = b.y + (b.bottom() - b.y) * s.uniform(0.5, 0.6);
    // The chimney breast, a mirror above the mantel.
    solid(cr, {b.x + b.w * 0.08, b.y, b.w * 0.84, b.bottom() - b.y}, shade(stone, 1.05), 0);
    const Box mirror = {b.x + b.w * 0.2, b.y + s.uniform(60, 90), b.w * 0.6,
                        mantel - b.y - s.uniform(110, 140)};
    // The mirror gets what the ornaments leave above the mantel. In a box 400 high with the mantel
    // at half height, 200 - 125 = 75 is enough; in one 300 high, 25 remain and there is no mirror.
    if (mirror.h > 60) {
        solid(cr, mirror, woodTone(s), 8);
        fillRoundedGradient(cr, mirror.inset(10), 6, mix(kGlass, p.wall, 0.3), shade(kGlass, 0.8));
        line(cr, mirror.x + 24, mirror.y + 24, mirror.x + 50, mirror.y + 70, rgb(255, 255, 255, 0.7), 5);
    }
    // The mantel shelf and its ornaments.
    s.fillWithTrinkets({b.x + 8, mantel - 64, b.w - 16, 62});
    // The shelf follows its ornaments and the stone surround follows the shelf, so each meets the
    // part above it without a gap.
    solid(cr, {b.x, mantel, b.w, 16}, woodTone(s), 2);
    // The fire opening.
    const Box opening = {b.x + b.w * 0.26, mantel + 50, b.w * 0.48, b.bottom() - mantel - 50};
    solid(cr, {b.x + b.w * 0.14, mantel + 16, b.w * 0.72, b.bottom() - mantel - 16}, stone, 2);
    cairo_move_to(cr, opening.x, opening.bottom());
    cairo_line_to(cr, opening.x, opening.y + opening.w / 2);
    cairo_arc(cr, opening.cx(), opening.y + opening.w / 2, opening.w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, opening.right(), opening.bottom());
    cairo_close_path(cr);
    solidPath(cr, kDark);
    // The logs are 0.4 of the opening wide but only 0.25 apart, so they overlap. k % 2 lifts the
    // middle one by 10, which makes a pile of them.
    for (int k = 0; k < 3; ++k) {
        solid(cr,
              {opening.x + 10 + k * opening.w * 0.25, opening.bottom() - 18 - (k % 2) * 10, opening.w * 0.4,
               12},
              shade(p.wood, 0.7), 6);
    }
    // The hearth is cold by day. Flames and lamp share this condition, so the glow doesn't appear
    // without a fire to explain it.
    if (s.time() != TimeOfDay::Day) {
        cairo_move_to(cr, opening.cx() - 24, opening.bottom() - 18);
        cairo_curve_to(cr, opening.cx() - 20, opening.bottom() - 60, opening.cx(), opening.bottom() - 50,
                       opening.cx() + 4, opening.bottom() - 80);
        cairo_curve_to(cr, opening.cx() + 14, opening.bottom() - 50, opening.cx() + 28, opening.bottom() - 50,
                       opening.cx() + 24, opening.bottom() - 18);
        cairo_close_path(cr);
        setColour(cr, rgb(250, 170, 60));
        cairo_fill(cr);
        s.addLamp(opening.cx(), opening.bottom() - 30, 260);
    }
}

void pictureWall(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const HuntPalette& p = s.palette();
    double y = b.y + s.uniform(50, 80);
    // Two or three rows of frames of different sizes.
    while (y < b.bottom() - 190) {
        double x = b.x + s.uniform(4, 14);
        double rowH = 0;
        while (x < b.right() - 50) {
            const double w = std::min(b.right() - x - 6, s.uniform(50, 100)), h = s.uniform(50, 90);
            if (w < 40) {
                break;
            }
            const Box frame = {x, y + s.uniform(0, 10), w, h};
            if (s.chance(0.1)) {
                paintFurniture(cr, Furniture::WallClock, rectFrame(frame),
                               {woodTone(s), p.trim, s.anyColour(), 1 + s.pick(2)});
            } else {
                paintFurniture(cr, Furniture::Picture, rectFrame(frame),
                               {s.anyColour(), woodTone(s), s.anyColour(), 1 + s.pick(2)});
            }
            x += w + s.uniform(8, 16);
            rowH = std::max(rowH, h);
        }
        // The tallest frame sets the step to the next row. Frames are pushed down by at most 10
        // and the added gap is at least 16, so rows can't touch.
        y += rowH + s.uniform(16, 26);
    }
    // A shelf of things below the frames.
    const Colour wood = woodTone(s);
    s.fillWithTrinkets({b.x + 6, y + 6, b.w - 12, 56});
    plank(s, b.x, y + 62, b.w, wood);
    // The cupboard begins 48 or more below the shelf at y + 62 and is at most 120 high. If the
    // rows came down far, it is dropped: with the floor at 600 and y at 450, top is 560, which
    // leaves only 40.
    const double top = std::max(y + 110, b.bottom() - 120);
    if (top < b.bottom() - 40) {
        solid(cr, {b.x + 8, top, b.w - 16, b.bottom() - top}, shade(wood, 0.95), 4);
        s.fillWithTrinkets({b.x + 12, top - 52, b.w - 24, 52});
    }
}

void dresser(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const double worktop = b.bottom() - s.uniform(130, 170);
    const Box upper = {b.x + 10, b.y + s.uniform(30, 70), b.w - 20, worktop - b.y - 60};
    solid(cr, {upper.x, upper.y, upper.w, worktop - upper.y}, wood, 3);
    const double gap = s.uniform(76, 92);
    // Only whole compartments are made. Any height left over stays as plain wood above the
    // worktop.
    for (double y = upper.y + 12; y + gap < worktop - 20; y += gap) {
        const Box space = {upper.x + 10, y, upper.w - 20, gap - 12};
        fillRounded(cr, space, 1, shade(wood, 0.55));
        // Plates standing against the back, small things in front.
        for (double x = space.x + 4; x < space.right() - 30; x += s.uniform(30, 42)) {
            // The radius is also held to 0.42 of the compartment, so a plate can't be taller than
            // the space it stands in.
            const double r = std::min(space.h * 0.42, s.uniform(14, 22));
            solidEllipse(cr, x + r, space.bottom() - r - 2, r, r,
                         mix(s.anyColour(), rgb(255, 255, 255), 0.5));
        }
        // The stock gets just the lower 65 per cent of the compartment. Being shorter than the
        // space, it leaves the upper part of the plates in view behind it.
        stockShelf(s, {space.x, space.y + space.h * 0.35, space.w, space.h * 0.65});
        solid(cr, {upper.x, space.bottom(), upper.w, 9}, shade(wood, 1.1), 1);
    }
    solid(cr, {upper.x - 8, upper.y - 10, upper.w + 16, 14}, shade(wood, 0.9), 2);
    // The cupboard and its worktop.
    solid(cr, {b.x, worktop, b.w, b.bottom() - worktop}, wood, 3);
    for (int d = 0; d < 2; ++d) {
        const Box door = {b.x + 10 + d * (b.w - 20) / 2, worktop + 36, (b.w - 20) / 2 - 6,
                          b.bottom() - worktop - 46};
        solid(cr, door, shade(wood, 1.08), 3);
        // The left door has its knob on the right and the right door on the left, so the two sit
        // side by side at the middle.
        fillCircle(cr, d ? door.x + 10 : door.right() - 10, door.cy(), 4, s.palette().trim);
    }
    solid(cr, {b.x - 6, worktop, b.w + 12, 14}, shade(wood, 0.85), 2);
    s.fillWithTrinkets({b.x + 6, worktop - 56, b.w - 12, 56});
}

void pegboard(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const HuntPalette& p = s.palette();
    const Box board = {b.x + 6, b.y + s.uniform(50, 80), b.w - 12, (b.bottom() - b.y) * s.uniform(0.42, 0.5)};
    solid(cr, board, mix(p.wood, rgb(230, 210, 170), 0.5), 2);
    for (double y = board.y + 10; y < board.bottom() - 6; y += 16) {
        for (double x = board.x + 10; x < board.right() - 6; x += 16) {
            fillCircle(cr, x, y, 1.8, shade(p.wood, 0.55));
        }
    }
    // Tools hanging on pegs: handles in paint colours, heads in steel.
    const Colour steel = mix(rgb(170, 175, 185), p.wall, 0.2);
    for (double x = board.x + 24; x < board.right() - 24; x += s.uniform(40, 56)) {
        const double top = board.y + s.uniform(14, 40);
        const Colour handle = s.anyColour();
        switch (s.pick(4)) {
            case 0:  // a hammer
                solid(cr, {x - 4, top + 16, 8, 60}, handle, 3);
                solid(cr, {x - 16, top, 32, 16}, steel, 3);
                break;
            case 1:  // a saw
                polygonPath(cr, {x - 12, top + 20, x + 12, top + 20, x + 8, top + 90, x - 8, top + 80});
                solidPath(cr, steel);
                solid(cr, {x - 14, top, 28, 22}, handle, 6);
                break;
            case 2:  // a wrench
                // A stroke of 10 under one of 7 leaves a dark edge 1.5 wide on both sides of the
                // shaft, in place of an outline.
                line(cr, x, top + 12, x, top + 70, shade(steel, 0.8), 10);
                line(cr, x, top + 12, x, top + 70, steel, 7);
                fillCircle(cr, x, top + 10, 10, steel);
                // A disc in a wood tone over the steel head looks like the open jaw of the wrench,
                // with the board showing through.
                fillCircle(cr, x, top + 4, 5, shade(p.wood, 0.7));
                break;
            default:  // a coil of rope
                for (int k = 0; k < 3; ++k) {
                    // Radii of 18, 14 and 10 are stroked one at a time, because cairo_stroke
                    // clears the path and a ring has its own shade. A single path would join the
                    // rings with lines.
                    cairo_arc(cr, x, top + 30, 18 - k * 4, 0, 2 * M_PI);
                    setColour(cr, shade(handle, 0.8 + 0.1 * k));
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                }
                break;
        }
    }
    // A shelf of tins and jars below the board, and a cupboard.
    const Colour wood = woodTone(s);
    const double shelfY = board.bottom() + s.uniform(70, 90);
    stockShelf(s, {b.x + 6, shelfY - 64, b.w - 12, 62});
    plank(s, b.x, shelfY, b.w, wood);
    if (shelfY + 100 < b.bottom()) {
        stockShelf(s, {b.x + 6, shelfY + 22, b.w - 12, std::min(70.0, b.bottom() - shelfY - 30)});
    }
}

void cubbyShelves(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = mix(woodTone(s), s.anyColour(), 0.3);
    // Only left, top and width of `body` are in use; its height stays 0. Take the lower edge from
    // `bottom`, since body.bottom() gives the top.
    const Box body = {b.x + 4, b.y + s.uniform(40, 90), b.w - 8, 0};
    const double bottom = b.bottom();
    solid(cr, {body.x, body.y, body.w, bottom - body.y}, wood, 4);
    // The columns share the width evenly: a body 250 wide gives int(250 / 80) = 3 columns of (250
    // - 8) / 3, about 80.7. A body under 80 still gets one, so the division by `cols` holds.
    const int cols = std::max(1, int(body.w / 80));
    const double cw = (body.w - 8) / cols, ch = s.uniform(76, 90);
    for (double y = body.y + 8; y + ch < bottom - 4; y += ch) {
        for (int c = 0; c < cols; ++c) {
            const Box cell = {body.x + 8 + c * cw, y, cw - 8, ch - 8};
            fillRounded(cr, cell, 2, shade(wood, 0.55));
            if (s.chance(0.3)) {  // a fabric box in the cubby
                solid(cr, {cell.x + 4, cell.y + cell.h * 0.3, cell.w - 8, cell.h * 0.7}, s.anyColour(), 4);
            } else {
                s.fillWithTrinkets({cell.x + 2, cell.y + 6, cell.w - 4, cell.h - 6});
            }
        }
    }
}

void wardrobe(SceneCanvas& s, Box b) {
    // As in cubbyShelves, the height is a placeholder; the real one is worked out from b.bottom()
    // when the wardrobe is painted.
    const Box body = {b.x + 6, b.y + s.uniform(40, 90), b.w - 12, 0};
    paintFurniture(s.scenery(), Furniture::Wardrobe, rectFrame({body.x, body.y, body.w, b.bottom() - body.y}),
                   {woodTone(s), s.palette().trim, s.anyColour(), 1 + 2 * s.pick(2)});
    s.fillWithTrinkets({body.x, body.y - 60, body.w, 58});
}

void crateStack(SceneCanvas& s, Box b) {
    // Open crates stacked in a wall of boxes, their contents showing.
    const double size = s.uniform(80, 104);
    for (double y = b.bottom() - size; y > b.y + 30; y -= size) {
        double x = b.x + s.uniform(0, 12);
        // A crate starts only where more than 0.6 of its size is left, and is then narrowed to
        // fit. With a size of 100 and 70 left it becomes 70 wide; with 55 left the row ends.
        while (x < b.right() - size * 0.6) {
            if (s.chance(0.85)) {
                crateCubby(s, {x, y, std::min(size, b.right() - x), size});
            }
            x += size + s.uniform(2, 8);
        }
    }
}

void kitchenRun(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const HuntPalette& p = s.palette();
    const Colour wood = woodTone(s);
    // One look serves the wall cabinets and the counter, so that they match. Calling anyColour
    // again for the second would give the kitchen two sets of doors.
    const Look cupboard{mix(wood, s.anyColour(), 0.3), p.trim, s.anyColour(), 1};
    const double cabinetsBottom = b.y + s.uniform(150, 190);
    paintFurniture(cr, Furniture::WallCabinets, rectFrame({b.x, b.y + 20, b.w, cabinetsBottom - b.y - 20}),
                   cupboard);
    s.fillWithTrinkets({b.x + 4, b.y - 30, b.w - 8, 48});
    // A rail of pans under the cabinets, a shelf of jars, then the counter.
    paintFurniture(cr, Furniture::UtensilRail, rectFrame({b.x + 10, cabinetsBottom + 10, b.w - 20, 80}),
                   {p.trim, shade(wood, 0.8), s.anyColour(), 1});
    // 150 is the least that fits: the rail ends 90 below the cabinets and the stock starts 60
    // above the plank.
    const double shelfY = cabinetsBottom + s.uniform(150, 170);
    stockShelf(s, {b.x + 8, shelfY - 60, b.w - 16, 58});
    plank(s, b.x, shelfY, b.w, wood);
    const double counterTop = b.bottom() - s.uniform(120, 140);
    // The counter needs more than 40 below the shelf. In a short box it is left out, with
    // everything that would stand on it.
    if (counterTop > shelfY + 40) {
        paintFurniture(cr, Furniture::Counter, rectFrame({b.x, counterTop, b.w, b.bottom() - counterTop}),
                       cupboard);
        s.fillWithTrinkets({b.x + 8, counterTop - 44, b.w - 16, 54});
    }
}

void roundWindow(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // The rim adds 12 around the radius, so it stays inside the box when the shorter side is at
    // least 150: 0.42 * 150 + 12 = 75, exactly half.
    const double r = std::min(b.w, b.h) * 0.42;
    static constexpr Colour kSky[] = {rgb(170, 210, 240), rgb(250, 205, 160), rgb(50, 60, 100)};
    solidEllipse(cr, b.cx(), b.cy(), r + 12, r + 12, woodTone(s));
    fillCircle(cr, b.cx(), b.cy(), r, kSky[int(s.time())]);
    line(cr, b.cx() - r, b.cy(), b.cx() + r, b.cy(), s.palette().wood, 6);
    line(cr, b.cx(), b.cy() - r, b.cx(), b.cy() + r, s.palette().wood, 6);
    s.addDaylight(b.cx(), b.cy() + r * 2, r * 5);
}

// ---- floor pieces -------------------------------------------------------------------

void sofa(SceneCanvas& s, Box b) {
    paintFurniture(s.scenery(), Furniture::Sofa, rectFrame(b), lookOf(s, s.anyColour()));
    // Cushions, a throw and whatever was left on the seat.
    s.fillWithTrinkets({b.x + 60, b.y + b.h * 0.05, b.w - 120, b.h * 0.5});
}

void armchair(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour c = s.anyColour();
    solid(cr, {b.x + b.w * 0.12, b.y, b.w * 0.76, b.h * 0.7}, shade(c, 0.9), 20);
    solid(cr, {b.x + b.w * 0.15, b.y + b.h * 0.5, b.w * 0.7, b.h * 0.28}, c, 10);
    // The arms follow the back and the seat so that they overlap the ends of both. The things come
    // last, between 0.22 and 0.78 of the width, just clear of arms that are 0.2 wide.
    solid(cr, {b.x, b.y + b.h * 0.35, b.w * 0.2, b.h * 0.55}, c, 14);
    solid(cr, {b.right() - b.w * 0.2, b.y + b.h * 0.35, b.w * 0.2, b.h * 0.55}, c, 14);
    for (double x : {b.x + b.w * 0.1, b.right() - b.w * 0.16}) {
        solid(cr, {x, b.bottom() - b.h * 0.1, b.w * 0.06, b.h * 0.1}, s.palette().wood, 2);
    }
    s.fillWithTrinkets({b.x + b.w * 0.22, b.y + b.h * 0.2, b.w * 0.56, b.h * 0.32});
}

void lampTable(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const double top = b.y + b.h * 0.45;
    solid(cr, {b.x, top, b.w, 12}, wood, 3);
    for (double x : {b.x + 8, b.right() - 18}) {
        solid(cr, {x, top + 10, 10, b.bottom() - top - 10}, shade(wood, 0.85), 2);
    }
    solid(cr, {b.x + 10, b.bottom() - b.h * 0.18, b.w - 20, 8}, shade(wood, 0.85), 2);
    // The lamp: a stem and a shade, lighting the room around it in the evening.
    const double lx = b.x + b.w * 0.35;
    line(cr, lx, top, lx, b.y + b.h * 0.18, kDark, 4);
    polygonPath(cr, {lx - 16, b.y, lx + 16, b.y, lx + 28, b.y + b.h * 0.2, lx - 28, b.y + b.h * 0.2});
    solidPath(cr, mix(s.anyColour(), rgb(255, 240, 200), 0.5));
    s.addLamp(lx, b.y + b.h * 0.2, 300);
    s.fillWithTrinkets({lx + 26, top - b.h * 0.3, b.right() - lx - 26, b.h * 0.3});
}

void lowTable(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    // The table fills only the lower 58 per cent of the box, and the rest is headroom for what
    // stands on it, so a table 58 high needs a box 100 high. stool, workbench, diningTable and
    // lampTable divide their boxes in the same way.
    const double top = b.y + b.h * 0.42;
    for (double x : {b.x + 10, b.right() - 22}) {
        solid(cr, {x, top + 10, 12, b.bottom() - top - 10}, shade(wood, 0.85), 2);
    }
    solid(cr, {b.x, top, b.w, 14}, wood, 3);
    s.fillWithTrinkets({b.x + 6, b.y, b.w - 12, top - b.y + 1});
}

void trunk(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour c = mix(woodTone(s), s.anyColour(), 0.25);
    const double lid = b.y + b.h * 0.45;
    solid(cr, {b.x, lid, b.w, b.bottom() - lid}, c, 4);
    cairo_move_to(cr, b.x, lid + 4);
    // A cubic whose control points share one height rises three quarters of the way to them. In a
    // box 100 high the edge at 49 and the controls at 20 put the crown at 49 - 0.75 * 29 = 27.25,
    // close to where the straps begin, at 26.
    cairo_curve_to(cr, b.x, b.y + b.h * 0.2, b.right(), b.y + b.h * 0.2, b.right(), lid + 4);
    cairo_close_path(cr);
    solidPath(cr, shade(c, 1.08));
    for (double x : {b.x + b.w * 0.2, b.right() - b.w * 0.2 - 10}) {
        solid(cr, {x, b.y + b.h * 0.26, 10, b.h * 0.74}, s.palette().trim, 2);
    }
    solid(cr, {b.cx() - 10, lid - 4, 20, 18}, s.palette().trim, 3);
    // These things reach a quarter of the height above the box. barrel, cardboardBox and crate
    // overrun their boxes upwards too, so leave room over them.
    s.fillWithTrinkets({b.x + 8, b.y - b.h * 0.25, b.w - 16, b.h * 0.45});
}

void bookPile(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    double y = b.bottom();
    // Books average 14 thick but are counted at 16, so a pile mostly stays a little under its box.
    // For a height of 80, five books make 55 to 85.
    const int books = std::max(2, int(b.h / 16));
    for (int i = 0; i < books; ++i) {
        const double h = s.uniform(11, 17), w = b.w * s.uniform(0.7, 1.0);
        const Colour c = shade(s.anyColour(), 0.85);
        const double x = b.cx() - w / 2 + s.uniform(-8, 8);
        solid(cr, {x, y - h, w, h}, c, 2);
        fillRounded(cr, {x + w - 6, y - h + 3, 4, h - 6}, 1, rgb(245, 240, 225));
        y -= h;
    }
    // Clutter is itself the chance, so few piles carry something on the first levels and nearly
    // all do on the last. By now `y` is the top of the highest book.
    if (s.chance(s.difficulty().clutter)) {
        s.placeTrinket(b.cx(), y + 1, s.uniform(30, 48));
    }
}

void basket(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour straw = mix(rgb(205, 160, 95), s.palette().wood, 0.3);
    // What sticks out of it first, then the basket in front.
    s.fillWithTrinkets({b.x + 6, b.y, b.w - 12, b.h * 0.55});
    polygonPath(cr, {b.x, b.y + b.h * 0.35, b.right(), b.y + b.h * 0.35, b.right() - b.w * 0.1, b.bottom(),
                     b.x + b.w * 0.1, b.bottom()});
    solidPath(cr, straw);
    for (double y = b.y + b.h * 0.45; y < b.bottom() - 4; y += 9) {
        line(cr, b.x + 6, y, b.right() - 6, y, shade(straw, 0.8), 2);
    }
    for (double x = b.x + 12; x < b.right() - 8; x += 14) {
        line(cr, x, b.y + b.h * 0.37, x + (x < b.cx() ? 3 : -3), b.bottom() - 2, shade(straw, 0.85), 1.5);
    }
    solid(cr, {b.x - 4, b.y + b.h * 0.32, b.w + 8, 9}, shade(straw, 0.9), 4);
}

void crate(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = mix(woodTone(s), rgb(210, 170, 110), 0.35);
    const double rim = b.y + b.h * 0.32;
    // The back board, the load heaped above the rim, then the slats in front.
    solid(cr, {b.x + 6, b.y + b.h * 0.12, b.w - 12, b.h * 0.4}, shade(wood, 0.75), 1);
    s.fillWithTrinkets({b.x + 8, b.y - b.h * 0.05, b.w - 16, b.h * 0.5});
    // The step is a third of the front, which gives three slats. Stopping 4 short of the bottom
    // keeps rounding from adding a fourth on the lower edge.
    for (double y = rim; y < b.bottom() - 4; y += (b.bottom() - rim) / 3) {
        solid(cr, {b.x, y, b.w, (b.bottom() - rim) / 3 - 3}, shade(wood, s.uniform(0.95, 1.05)), 1);
    }
    solid(cr, {b.x, rim, 10, b.bottom() - rim}, shade(wood, 0.88), 1);
    solid(cr, {b.right() - 10, rim, 10, b.bottom() - rim}, shade(wood, 0.88), 1);
}

namespace {

// An open-fronted crate on its side, as crates are stacked against a wall.
void crateCubby(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = mix(woodTone(s), rgb(210, 170, 110), 0.35);
    solid(cr, b, shade(wood, 0.72), 2);
    for (double y = b.y + 14; y < b.bottom() - 10; y += 16) {
        line(cr, b.x + 10, y, b.right() - 10, y, shade(wood, 0.65), 1.5);
    }
    if (s.chance(0.35)) {
        // The run may overrun without showing outside the crate. At 100 wide the longest is 75,
        // which starts at 12 and ends near 95 at most, under the side board that covers 90 to 100.
        bookRun(s, {b.x + 12, b.y + 12, b.w - 24, b.h - 22}, b.w * s.uniform(0.4, 0.75));
    }
    s.fillWithTrinkets({b.x + 10, b.y + 12, b.w - 20, b.h - 22});
    // The four boards come last, to hide the edges of the contents and make them look set back.
    for (const Box& side : {Box{b.x, b.y, b.w, 11}, Box{b.x, b.bottom() - 11, b.w, 11},
                            Box{b.x, b.y, 10, b.h}, Box{b.right() - 10, b.y, 10, b.h}}) {
        solid(cr, side, wood, 1);
    }
}

}  // namespace

// 1 + 2 * pick(2) gives variant 1 or 3 and passes over 2, as it does in wardrobe.
void pottedPlant(SceneCanvas& s, Box b) {
    paintFurniture(
        s.scenery(), Furniture::Plant, rectFrame(b),
        {mix(rgb(80, 150, 70), s.palette().floor, 0.2), s.anyColour(), s.anyColour(), 1 + 2 * s.pick(2)});
}

void stool(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const double top = b.y + b.h * 0.45;
    line(cr, b.x + b.w * 0.2, top, b.x + b.w * 0.1, b.bottom(), shade(wood, 0.8), 7);
    line(cr, b.right() - b.w * 0.2, top, b.right() - b.w * 0.1, b.bottom(), shade(wood, 0.8), 7);
    // The seat covers the upper ends of the legs. The things end at the middle of this ellipse, on
    // its face rather than on its far edge.
    solidEllipse(cr, b.cx(), top, b.w * 0.45, 9, wood);
    s.fillWithTrinkets({b.x + b.w * 0.15, b.y, b.w * 0.7, top - b.y});
}

void workbench(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const double top = b.y + b.h * 0.38;
    for (double x : {b.x + 10, b.right() - 26}) {
        solid(cr, {x, top + 12, 16, b.bottom() - top - 12}, shade(wood, 0.8), 2);
    }
    solid(cr, {b.x + 16, b.bottom() - b.h * 0.22, b.w - 32, 10}, shade(wood, 0.8), 2);
    // The load of the low shelf goes in before the worktop, so the slab crosses in front of
    // anything tall enough to reach it.
    s.fillWithTrinkets({b.x + 20, b.bottom() - b.h * 0.22 - 46, b.w - 40, 46});
    solid(cr, {b.x, top, b.w, 18}, wood, 2);
    grain(cr, {b.x, top, b.w, 18}, wood, s.rng());
    // A vice at one end.
    const Colour steel = rgb(120, 130, 140);
    solid(cr, {b.right() - 60, top - 26, 40, 26}, steel, 3);
    line(cr, b.right() - 64, top - 14, b.right() - 10, top - 14, shade(steel, 0.7), 4);
    // The things stop 70 short of the right end. The bar of the vice starts 64 from it, so they
    // don't cover each other.
    s.fillWithTrinkets({b.x + 10, b.y, b.w - 80, top - b.y + 1});
}

void barrel(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = mix(woodTone(s), rgb(160, 100, 60), 0.3);
    cairo_move_to(cr, b.x + b.w * 0.12, b.y + b.h * 0.1);
    // The control points lie outside the box, but the curve goes only three quarters of the way to
    // them: 0.12 - 0.75 * 0.17 = -0.0075 of the width, so the staves bulge just to the edge of the
    // box.
    cairo_curve_to(cr, b.x - b.w * 0.05, b.y + b.h * 0.4, b.x - b.w * 0.05, b.y + b.h * 0.7, b.x + b.w * 0.12,
                   b.bottom());
    cairo_line_to(cr, b.right() - b.w * 0.12, b.bottom());
    cairo_curve_to(cr, b.right() + b.w * 0.05, b.y + b.h * 0.7, b.right() + b.w * 0.05, b.y + b.h * 0.4,
                   b.right() - b.w * 0.12, b.y + b.h * 0.1);
    cairo_close_path(cr);
    solidPath(cr, wood);
    for (double t : {0.25, 0.75}) {
        line(cr, b.x + 2, b.y + b.h * t, b.right() - 2, b.y + b.h * t, rgb(90, 90, 95), 5);
    }
    solidEllipse(cr, b.cx(), b.y + b.h * 0.1, b.w * 0.38, b.h * 0.06, shade(wood, 0.8));
    // The things end at 0.07 of the height, within the lid's ellipse, which runs from 0.04 to
    // 0.16, so they appear to stand on it.
    s.fillWithTrinkets({b.x + b.w * 0.15, b.y - b.h * 0.35, b.w * 0.7, b.h * 0.42});
}

void globe(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    // The smaller limit wins, so the ball fits both a narrow and a low box. The 6 added to `cy`
    // makes room above it for the ring of radius r + 6.
    const double r = std::min(b.w * 0.42, b.h * 0.32);
    const double cy = b.y + r + 6;
    solid(cr, {b.cx() - 4, cy, 8, b.bottom() - cy - 10}, woodTone(s), 2);
    solid(cr, {b.cx() - b.w * 0.3, b.bottom() - 12, b.w * 0.6, 12}, woodTone(s), 3);
    solidEllipse(cr, b.cx(), cy, r, r, mix(rgb(90, 150, 200), s.palette().wall, 0.4));
    fillEllipse(cr, b.cx() - r * 0.3, cy - r * 0.2, r * 0.35, r * 0.25, rgb(150, 180, 100));
    fillEllipse(cr, b.cx() + r * 0.35, cy + r * 0.3, r * 0.25, r * 0.3, rgb(150, 180, 100));
    // From 108 to 342 degrees, clockwise on the screen, the ring passes the left side and the top
    // and stays open at the lower right.
    cairo_arc(cr, b.cx(), cy, r + 6, M_PI * 0.6, M_PI * 1.9);
    setColour(cr, s.palette().trim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void cardboardBox(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour card = mix(rgb(200, 160, 110), s.palette().wood, 0.25);
    // The things come first and end at 0.3 of the height. The front, from 0.22 down, and the flaps
    // then cover their feet, so they look packed in the box.
    s.fillWithTrinkets({b.x + 6, b.y - b.h * 0.2, b.w - 12, b.h * 0.5});
    solid(cr, {b.x, b.y + b.h * 0.22, b.w, b.h * 0.78}, card, 2);
    polygonPath(cr, {b.x, b.y + b.h * 0.22, b.x - b.w * 0.12, b.y + b.h * 0.05, b.x + b.w * 0.35,
                     b.y + b.h * 0.02, b.x + b.w * 0.45, b.y + b.h * 0.22});
    solidPath(cr, shade(card, 1.1));
    polygonPath(cr, {b.right(), b.y + b.h * 0.22, b.right() + b.w * 0.1, b.y + b.h * 0.04,
                     b.right() - b.w * 0.3, b.y, b.right() - b.w * 0.4, b.y + b.h * 0.22});
    solidPath(cr, shade(card, 0.92));
    fillRounded(cr, {b.x + b.w * 0.3, b.y + b.h * 0.5, b.w * 0.4, 8}, 1, shade(card, 0.8));
}

void cushions(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    double y = b.bottom();
    for (int i = 0; i < 3 && y > b.y + 20; ++i) {
        const double h = s.uniform(22, 32);
        solid(cr, {b.x + s.uniform(-6, 6), y - h, b.w * s.uniform(0.8, 1.0), h}, s.anyColour(), h * 0.45);
        // Moving up by 0.8 of the height sinks each cushion into the one below. Three of 30 rise
        // to 24 + 24 + 30 = 78, and the thing on top, placed at about 70, settles into the last
        // one.
        y -= h * 0.8;
    }
    if (s.chance(s.difficulty().clutter)) {
        s.placeTrinket(b.cx(), y + 2, s.uniform(30, 46));
    }
}

void diningTable(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const double top = b.y + b.h * 0.4;
    for (double x : {b.x + 14, b.right() - 28}) {
        solid(cr, {x, top + 10, 14, b.bottom() - top - 10}, shade(wood, 0.85), 2);
    }
    // A cloth over the top, then dishes and food on it.
    solid(cr, {b.x, top, b.w, 14}, wood, 3);
    // The cloth starts 10 in from either end, so the board shows there, and it hangs in front of
    // the legs. It has to be painted before the dishes, which end on it.
    polygonPath(cr, {b.x + 10, top - 2, b.right() - 10, top - 2, b.right() - 4, top + 40, b.x + 4, top + 40});
    solidPath(cr, mix(s.anyColour(), rgb(255, 255, 255), 0.55));
    s.fillWithTrinkets({b.x + 10, b.y, b.w - 20, top - b.y + 2});
}

void sack(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour burlap = mix(rgb(200, 170, 120), s.palette().wood, 0.2);
    s.fillWithTrinkets({b.x + b.w * 0.15, b.y, b.w * 0.7, b.h * 0.4});
    cairo_move_to(cr, b.x + b.w * 0.15, b.y + b.h * 0.3);
    cairo_curve_to(cr, b.x - b.w * 0.05, b.y + b.h * 0.6, b.x, b.bottom(), b.x + b.w * 0.2, b.bottom());
    cairo_line_to(cr, b.right() - b.w * 0.2, b.bottom());
    cairo_curve_to(cr, b.right(), b.bottom(), b.right() + b.w * 0.05, b.y + b.h * 0.6, b.right() - b.w * 0.15,
                   b.y + b.h * 0.3);
    // The mouth sags from 0.3 to 0.36 of the height, 0.3 + 0.75 * 0.08. The load, painted first,
    // ends at 0.4, so its foot stays hidden behind the burlap.
    cairo_curve_to(cr, b.x + b.w * 0.7, b.y + b.h * 0.38, b.x + b.w * 0.3, b.y + b.h * 0.38, b.x + b.w * 0.15,
                   b.y + b.h * 0.3);
    cairo_close_path(cr);
    solidPath(cr, burlap);
    for (double y = b.y + b.h * 0.45; y < b.bottom() - 6; y += 8) {
        line(cr, b.x + b.w * 0.12, y, b.right() - b.w * 0.12, y + 1, shade(burlap, 0.9), 1);
    }
    fillRounded(cr, {b.x + b.w * 0.3, b.y + b.h * 0.55, b.w * 0.4, b.h * 0.2}, 3, shade(s.anyColour(), 0.9));
}

void chair(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    const double seat = b.y + b.h * 0.5;
    solid(cr, {b.x + b.w * 0.12, b.y, b.w * 0.76, b.h * 0.12}, wood, 3);
    for (double x : {b.x + b.w * 0.14, b.right() - b.w * 0.14 - 8}) {
        solid(cr, {x, b.y, 8, b.bottom() - b.y}, shade(wood, 0.85), 2);
    }
    // Start, end and step all scale with the width, so there are three spindles at 0.3, 0.44 and
    // 0.58, whatever the size. The seat is painted next and covers their lower ends.
    for (double x = b.x + b.w * 0.3; x < b.right() - b.w * 0.3; x += b.w * 0.14) {
        solid(cr, {x, b.y + b.h * 0.1, 5, seat - b.y - b.h * 0.1}, shade(wood, 0.9), 1);
    }
    solid(cr, {b.x + b.w * 0.05, seat, b.w * 0.9, 12}, wood, 3);
    for (double x : {b.x + b.w * 0.08, b.right() - b.w * 0.08 - 8}) {
        solid(cr, {x, seat + 10, 8, b.bottom() - seat - 10}, shade(wood, 0.85), 2);
    }
    s.fillWithTrinkets({b.x + b.w * 0.1, seat - b.h * 0.35, b.w * 0.8, b.h * 0.35 + 1});
}

void toyChest(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour c = s.anyColour();
    s.fillWithTrinkets({b.x + 6, b.y, b.w - 12, b.h * 0.5});
    solid(cr, {b.x, b.y + b.h * 0.35, b.w, b.h * 0.65}, c, 6);
    // The limit keeps the last disc inside the front: it spans x to x + 16, and x is under right -
    // 20, which leaves more than 4 free.
    for (double x = b.x + 14; x < b.right() - 20; x += 34) {
        fillCircle(cr, x + 8, b.y + b.h * 0.68, 8, s.anyColour());
    }
    solid(cr, {b.x - 4, b.y + b.h * 0.3, b.w + 8, 12}, shade(c, 0.85), 4);
}

// ---- fillers --------------------------------------------------------------------------

void smallShelf(SceneCanvas& s, Box b) {
    stockShelf(s, {b.x, b.y + b.h * 0.1, b.w, b.h * 0.75});
    // The plank's top meets the end of the stock at 0.85 of the height. Its thickness doesn't
    // scale, so in a box 80 high the brackets reach 68 + 22 = 90, which is 10 below the box.
    plank(s, b.x - 4, b.y + b.h * 0.85, b.w + 8, woodTone(s));
}

void frame(SceneCanvas& s, Box b) {
    paintFurniture(s.scenery(), Furniture::Picture, rectFrame(b),
                   {s.anyColour(), woodTone(s), s.anyColour(), 1 + s.pick(2)});
}

void clock(SceneCanvas& s, Box b) {
    // The longer side makes the square, so the clock covers all of the spot and spills over the
    // shorter side: 100 by 70 becomes 100 by 100, 15 over at the top and the bottom.
    const double side = std::max(b.w, b.h);
    paintFurniture(s.scenery(), Furniture::WallClock,
                   rectFrame({b.cx() - side / 2, b.cy() - side / 2, side, side}),
                   {woodTone(s), s.palette().trim, s.anyColour(), 1 + s.pick(3)});
}

void hangingPlant(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    line(cr, b.cx(), b.y - 30, b.cx(), b.y + b.h * 0.4, kDark, 2);
    foliage(cr, b.cx(), b.y + b.h * 0.5, b.w * 0.5, b.h * 0.42, mix(rgb(90, 150, 70), s.palette().wall, 0.2),
            s.rng());
    // The basket follows the leaves, so it hides the lower ones. It brings its own things with it,
    // which show among the rest.
    basket(s, {b.x + b.w * 0.2, b.y + b.h * 0.5, b.w * 0.6, b.h * 0.5});
}

void hangingPans(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour steel = mix(rgb(175, 180, 190), s.palette().trim, 0.2);
    solid(cr, {b.x - 6, b.y, b.w + 12, 7}, steel, 3);
    for (double x = b.x + 14; x < b.right() - 8; x += s.uniform(28, 40)) {
        line(cr, x, b.y + 6, x, b.y + 16, kDark, 2);
        const double r = s.uniform(11, 17);
        // Half the pans take the fourth palette colour, so changing the order of a theme's colours
        // changes its pans.
        const Colour pan = s.chance(0.5) ? shade(s.palette().colours[3], 0.9) : steel;
        solid(cr, {x - 3, b.y + 14, 6, b.h * 0.35}, shade(pan, 0.8), 3);
        solidEllipse(cr, x, b.y + 14 + b.h * 0.35 + r, r, r, pan);
    }
}

void pegRail(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const Colour wood = woodTone(s);
    solid(cr, {b.x - 6, b.y, b.w + 12, 12}, wood, 2);
    for (double x = b.x + 16; x < b.right() - 8; x += s.uniform(34, 46)) {
        solid(cr, {x - 3, b.y + 10, 6, 10}, shade(wood, 0.8), 2);
        if (s.chance(0.5)) {  // a bag or a scarf on the peg
            const Colour c = s.anyColour();
            polygonPath(cr, {x - 14, b.y + 24, x + 14, b.y + 24, x + 18, b.y + 24 + b.h * 0.55, x - 18,
                             b.y + 24 + b.h * 0.55});
            solidPath(cr, c);
            cairo_arc(cr, x, b.y + 24, 10, M_PI, 2 * M_PI);
            setColour(cr, shade(c, 0.7));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else if (s.chance(s.difficulty().clutter)) {
            s.placeTrinket(x, b.y + 24 + b.h * 0.5, s.uniform(30, 44));
        }
    }
}

void wallPlates(SceneCanvas& s, Box b) {
    cairo_t* cr = s.scenery();
    const double r = std::min(b.w, b.h) * 0.3;
    for (int k = 0; k < 3; ++k) {
        const double x = b.x + b.w * (0.2 + 0.3 * k), y = b.cy() + (k == 1 ? -r * 0.6 : r * 0.3);
        const Colour c = mix(s.anyColour(), rgb(250, 245, 235), 0.55);
        solidEllipse(cr, x, y, r, r, c);
        cairo_arc(cr, x, y, r * 0.7, 0, 2 * M_PI);
        setColour(cr, shade(s.anyColour(), 0.9));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

namespace {

const Filler& chooseFiller(SceneCanvas& s, std::span<const Filler> fillers) {
    double total = 0;
    for (const auto& f : fillers) {
        total += f.weight;
    }
    double at = s.uniform(0, total);
    for (const auto& f : fillers) {
        if ((at -= f.weight) <= 0) {
            return f;
        }
    }
    return fillers.back();
}

}  // namespace

void roomFiller(SceneCanvas& s, Box spot, std::span<const Filler> wall, std::span<const Filler> floor) {
    if (spot.bottom() < s.horizon() + 30) {
        const double w = spot.w * s.uniform(1.3, 1.7), h = spot.h * s.uniform(1.0, 1.3);
        chooseFiller(s, wall).paint(s, {spot.cx() - w / 2, spot.cy() - h / 2, w, h});
        return;
    }
    const double w = spot.w * s.uniform(1.3, 1.7), h = spot.h * s.uniform(1.1, 1.4);
    chooseFiller(s, floor).paint(s, {spot.cx() - w / 2, spot.bottom() + spot.h * 0.25 - h, w, h});
}

}  // namespace assetgen::indoor
