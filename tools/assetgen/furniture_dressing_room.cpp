/*
 * Paints dressing-room furniture: wardrobes, a clothes rail, a mirror, a mannequin, lamps, seats
 * and bags. Each painter takes the frame's box and picks a shape by the look's style, with a
 * default for values not named. Shapes are layered from back to front, so stands, glows and
 * handles come before whatever should hide part of them. The two painters that hang clothes share
 * one garment helper and vary its colour and kind by position. Curves built directly on the
 * context are filled or stroked at once, because a path left over would join the next shape.
 */
#include <cmath>

#include "furniture_kit.h"
#include "furniture_painters.h"

namespace assetgen::furniture {

namespace {

// Hangs one garment with its hook's highest point at top and its middle at cx. Hook and hanger go
// first, so the cloth covers most of the hanger. Kind 0 is a dress and 1 a shirt; any other value
// gives a coat. The shirt ends at 0.8 of h, the others use the full height.
void garment(cairo_t* cr, double cx, double top, double w, double h, Colour c, int kind) {
    // Expects an empty path: cairo_arc draws a line from the current point if there is one.
    cairo_arc(cr, cx, top + 6, 6, M_PI, 2 * M_PI);
    setColour(cr, kDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    line(cr, cx - w * 0.4, top + 16, cx + w * 0.4, top + 16, kDark, 2);
    if (kind == 0) {  // a dress
        solidPolygon(cr,
                     {{cx - w * 0.2, top + 14},
                      {cx + w * 0.2, top + 14},
                      {cx + w * 0.2, top + h * 0.35},
                      {cx + w * 0.5, top + h},
                      {cx - w * 0.5, top + h},
                      {cx - w * 0.2, top + h * 0.35}},
                     c);
    } else if (kind == 1) {  // a shirt
        solidPolygon(cr,
                     {{cx - w * 0.45, top + 16},
                      {cx + w * 0.45, top + 16},
                      {cx + w * 0.5, top + h * 0.45},
                      {cx + w * 0.3, top + h * 0.45},
                      {cx + w * 0.3, top + h * 0.8},
                      {cx - w * 0.3, top + h * 0.8},
                      {cx - w * 0.3, top + h * 0.45},
                      {cx - w * 0.5, top + h * 0.45}},
                     c);
    } else {  // a coat
        solid(cr, {cx - w * 0.4, top + 16, w * 0.8, h - 16}, c, 8);
        line(cr, cx, top + 16, cx, top + h, shade(c, 0.6), 2);
    }
}

}  // namespace

// Splits the front into five bays. Style 1 closes bays 1 and 3 with doors, style 3 puts mirrors on
// bays 0, 2 and 4, and other styles leave them all open. Covered bays skip the clothes through
// continue.
void wardrobeWall(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    solid(cr, b, l.main, 4);
    const int bays = 5;
    const double w = (b.w - 20) / bays;
    const Colour clothes[] = {rgb(200, 60, 80), rgb(60, 110, 180), rgb(240, 200, 80), rgb(90, 160, 110),
                              rgb(150, 90, 170)};
    for (int k = 0; k < bays; ++k) {
        // Each bay gives up 3 on both sides, leaving bars of 6 between neighbours. For a box 520
        // wide the pitch is 100, and the bays are 94 wide, starting at 13, 113 and so on.
        const Box bay = {b.x + 10 + k * w + 3, b.y + 12, w - 6, b.h - 24};
        fillRounded(cr, bay, 2, shade(l.main, 0.6));
        if (l.style == 3 && k % 2 == 0) {  // sliding mirror panels
            solid(cr, bay, kGlass, 2);
            line(cr, bay.x + 20, bay.y + 40, bay.x + 60, bay.y + 120, kWhite, 5);
            continue;
        }
        if (l.style == 1 && k % 2 == 1) {  // closed doors
            solid(cr, bay, shade(l.main, 1.08), 2);
            fillCircle(cr, bay.x + 12, bay.cy(), 5, l.trim);
            continue;
        }
        // Hanging clothes over shelves of folded ones.
        line(cr, bay.x + 6, bay.y + 20, bay.right() - 6, bay.y + 20, l.trim, 4);
        for (int g = 0; g < 3; ++g) {
            // Centres are 0.28 of the bay apart while a garment may be 0.3 wide, so neighbours can
            // touch or slightly overlap. Adding g to the kind gives each open bay one dress, one
            // shirt and one coat; adding k shifts their order from bay to bay.
            garment(cr, bay.x + bay.w * (0.22 + 0.28 * g), bay.y + 14, bay.w * 0.3, bay.h * 0.5,
                    clothes[(k + g) % 5], (k + g + l.style) % 3);
        }
        for (int s = 0; s < 3; ++s) {
            // The piles start at 0.7, 0.8 and 0.9 of the bay and are 0.08 high, which leaves gaps
            // of 0.02 and ends the last one at 0.98.
            const double y = bay.y + bay.h * (0.7 + 0.1 * s);
            solid(cr, {bay.x + 8, y, bay.w - 16, bay.h * 0.08}, clothes[(k + s + 2) % 5], 3);
        }
    }
    // Painted last to cover the upper edge, and reaching 4 beyond the box at the top and on both
    // sides.
    solid(cr, {b.x - 4, b.y - 4, b.w + 8, 14}, l.trim, 2);
}

// The frame is drawn before the clothes, so they hang in front of the rail.
void clothesRail(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Colour clothes[] = {l.accent, shade(l.accent, 0.7), l.trim, mix(l.accent, kWhite, 0.5)};
    line(cr, b.x + 8, b.y + 10, b.x + 8, b.bottom() - 8, l.main, 6);
    line(cr, b.right() - 8, b.y + 10, b.right() - 8, b.bottom() - 8, l.main, 6);
    line(cr, b.x + 4, b.y + 12, b.right() - 4, b.y + 12, l.main, 6);
    line(cr, b.x, b.bottom() - 6, b.x + 24, b.bottom() - 6, l.main, 6);
    line(cr, b.right() - 24, b.bottom() - 6, b.right(), b.bottom() - 6, l.main, 6);
    for (int g = 0; g < 3; ++g) {
        // The hook's arc is centred 6 below the given top, which puts it at b.y + 12, the height
        // of the rail; move both together. Garments are 0.42 of the width but 0.2 apart, so each
        // later one partly covers the one before.
        garment(cr, b.x + b.w * (0.3 + 0.2 * g), b.y + 6, b.w * 0.42, b.h * 0.62, clothes[g],
                (g + l.style) % 3);
    }
    for (int s = 0; s < 3; ++s) {  // shoes below
        // Three equal shares of the width less 16 on either side, each shoe 6 shorter than its
        // share to keep them apart. The index skips the first colour.
        solid(cr, {b.x + 16 + s * (b.w - 32) / 3, b.bottom() - 36, (b.w - 32) / 3 - 6, 18},
              clothes[(s + 1) % 4], 8);
    }
}

// The style decides the glass and its frame; the light streaks and the two legs are common to all
// and painted on top.
void mirror(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box glassBox = {b.x + 8, b.y + 8, b.w - 16, b.h * 0.85};
    if (l.style == 1) {  // oval on a stand
        solidEllipse(cr, b.cx(), glassBox.cy(), glassBox.w / 2, glassBox.h / 2, l.main);
        // A second ellipse 10 smaller on each radius leaves a ring of the first one visible as the
        // frame.
        solidEllipse(cr, b.cx(), glassBox.cy(), glassBox.w / 2 - 10, glassBox.h / 2 - 10, kGlass);
    } else if (l.style == 3) {  // an arch
        cairo_move_to(cr, glassBox.x, glassBox.bottom());
        cairo_line_to(cr, glassBox.x, glassBox.y + glassBox.w / 2);
        cairo_arc(cr, glassBox.cx(), glassBox.y + glassBox.w / 2, glassBox.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, glassBox.right(), glassBox.bottom());
        cairo_close_path(cr);
        // The outline doubles as the frame. A stroke is centred on its path, so half of its 10
        // falls outside glassBox, still within the margin of 8 around it.
        fillAndOutline(cr, kGlass, l.main, 10);
    } else {  // a rectangle in a gold frame
        solid(cr, glassBox, l.main, 2);
        fillRounded(cr, glassBox.inset(12), 1, kGlass);
        // Studs sit 6 in from the side, in the middle of the frame's 12 wide border, and repeat
        // every 40 downwards.
        for (double y = glassBox.y + 4; y < glassBox.bottom(); y += 40) {
            fillCircle(cr, glassBox.x + 6, y, 3, l.accent);
            fillCircle(cr, glassBox.right() - 6, y, 3, l.accent);
        }
    }
    line(cr, b.x + 30, b.y + 50, b.x + b.w * 0.6, b.y + 140, rgb(255, 255, 255, 0.8), 5);
    line(cr, b.x + 30, b.y + 80, b.x + b.w * 0.5, b.y + 150, rgb(255, 255, 255, 0.6), 3);
    line(cr, b.cx(), glassBox.bottom(), b.x + 10, b.bottom() - 2, l.main, 6);
    line(cr, b.cx(), glassBox.bottom(), b.right() - 10, b.bottom() - 2, l.main, 6);
}

// The stand and the knob come first, so the clothes are painted over them. All three garments hang
// from the same shoulder line, at 0.12 of the height.
void mannequin(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double cx = b.cx();
    // Stand.
    line(cr, cx, b.y + b.h * 0.7, cx, b.bottom() - 10, kDark, 6);
    line(cr, cx - 50, b.bottom() - 4, cx + 50, b.bottom() - 4, kDark, 6);
    solidEllipse(cr, cx, b.y + 14, 12, 14, rgb(230, 200, 170));  // the knob on top
    const double shoulders = b.y + b.h * 0.12;
    switch (l.style) {
        case 2:  // a short cocktail dress
            // The corners run clockwise from the left shoulder, narrowing to the waist at 0.4 of
            // the height and widening again to the hem. The belt that follows starts at 0.38 to
            // cover the waist's corners.
            solidPolygon(cr,
                         {{cx - b.w * 0.22, shoulders},
                          {cx + b.w * 0.22, shoulders},
                          {cx + b.w * 0.12, b.y + b.h * 0.4},
                          {cx + b.w * 0.35, b.y + b.h * 0.72},
                          {cx - b.w * 0.35, b.y + b.h * 0.72},
                          {cx - b.w * 0.12, b.y + b.h * 0.4}},
                         l.main);
            fillRounded(cr, {cx - b.w * 0.14, b.y + b.h * 0.38, b.w * 0.28, 12}, 4, l.accent);
            break;
        case 3:  // a tailored jacket
            solid(cr, {cx - b.w * 0.28, shoulders, b.w * 0.56, b.h * 0.55}, l.main, 14);
            // A white triangle pointing down makes the shirt front; the buttons start at 0.3 below
            // the shoulders, under its tip at 0.25.
            solidPolygon(cr, {{cx - 20, shoulders}, {cx + 20, shoulders}, {cx, shoulders + b.h * 0.25}},
                         kWhite);
            for (int i = 0; i < 3; ++i) {
                fillCircle(cr, cx, shoulders + b.h * (0.3 + 0.08 * i), 5, l.accent);
            }
            break;
        default:  // an evening gown to the floor
            solidPolygon(cr,
                         {{cx - b.w * 0.2, shoulders},
                          {cx + b.w * 0.2, shoulders},
                          {cx + b.w * 0.12, b.y + b.h * 0.35},
                          {cx + b.w * 0.48, b.bottom() - 20},
                          {cx - b.w * 0.48, b.bottom() - 20},
                          {cx - b.w * 0.12, b.y + b.h * 0.35}},
                         l.main);
            for (double y = b.y + b.h * 0.5; y < b.bottom() - 30; y += 30) {
                // The folds grow with the distance from the box's top: 200 down, a line reaches 60
                // to either side. Their length follows the height and not the box's width.
                line(cr, cx - (y - b.y) * 0.3, y, cx + (y - b.y) * 0.3, y, shade(l.main, 0.8), 2);
            }
            fillCircle(cr, cx, b.y + b.h * 0.3, 10, l.accent);
            break;
    }
}

// Pole, feet and peg are painted first, then the coat and scarf hang over them. Style 2 swaps the
// hat for a handbag.
void coatStand(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double cx = b.cx();
    line(cr, cx, b.y + 10, cx, b.bottom() - 10, l.main, 8);
    line(cr, cx, b.bottom() - 14, b.x + 4, b.bottom() - 2, l.main, 6);
    line(cr, cx, b.bottom() - 14, b.right() - 4, b.bottom() - 2, l.main, 6);
    line(cr, cx - 30, b.y + 30, cx + 30, b.y + 20, l.main, 5);
    fillCircle(cr, cx, b.y + 8, 8, l.main);
    // A coat, a scarf and a hat.
    solid(cr, {b.x + 6, b.y + 40, b.w * 0.5, b.h * 0.45}, l.trim, 10);
    // The seam runs down the coat's middle: the coat starts at b.x + 6 and is half the box wide,
    // hence the quarter.
    line(cr, b.x + 6 + b.w * 0.25, b.y + 46, b.x + 6 + b.w * 0.25, b.y + 40 + b.h * 0.45, shade(l.trim, 0.6),
         2);
    solid(cr, {cx + 4, b.y + 30, 14, b.h * 0.4}, l.accent, 6);
    if (l.style != 2) {
        // The brim goes under the crown, which ends at the brim's centre line and covers its upper
        // half. Both are centred on cx + 22.
        solidEllipse(cr, cx + 22, b.y + 24, 26, 7, shade(l.accent, 0.7));
        solid(cr, {cx + 8, b.y + 2, 28, 22}, shade(l.accent, 0.7), 8);
    } else {
        solidEllipse(cr, cx + 20, b.y + 40, 16, 16, kDark);  // a handbag on the hook
    }
}

// The chain and the glow are painted before the lamp itself, so the light appears to come from
// behind it.
void chandelier(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double cx = b.cx();
    line(cr, cx, b.y, cx, b.y + b.h * 0.35, l.main, 4);
    glow(cr, cx, b.y + b.h * 0.6, b.w * 0.55, rgb(255, 230, 150));
    switch (l.style) {
        case 2:  // tiers of crystal drops
            for (int t = 0; t < 3; ++t) {
                const double y = b.y + b.h * (0.4 + 0.17 * t);
                // Half-widths shrink from 0.45 to 0.35 to 0.25 of the box, so the tiers taper
                // downwards.
                const double w = b.w * (0.45 - 0.1 * t);
                solidEllipse(cr, cx, y, w, 6, l.main);
                for (double x = cx - w + 8; x < cx + w; x += 16) {
                    solidEllipse(cr, x, y + 14, 4, 8, kGlass);
                }
            }
            break;
        case 3:  // a modern ring of light
            // The ring is a large ellipse with a smaller bright one on top; the rim left between
            // them is the metal.
            solidEllipse(cr, cx, b.y + b.h * 0.6, b.w * 0.46, b.h * 0.16, l.main);
            fillEllipse(cr, cx, b.y + b.h * 0.6, b.w * 0.38, b.h * 0.1, rgb(255, 245, 210));
            break;
        default:  // arms with candles
            cairo_move_to(cr, b.x + 10, b.y + b.h * 0.55);
            // The arms dip to 0.85 of the height, not 0.95, because the curve goes three quarters
            // of the way from its ends to its control points.
            cairo_curve_to(cr, b.x + 20, b.y + b.h * 0.95, b.right() - 20, b.y + b.h * 0.95, b.right() - 10,
                           b.y + b.h * 0.55);
            setColour(cr, l.main);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            for (int k = 0; k < 5; ++k) {
                const double x = b.x + 10 + k * (b.w - 20) / 4;
                // The candles' bases step down towards the middle: 0.55, 0.72, 0.78, 0.72, 0.55.
                // They are set apart from the curve, so reshaping the arms means adjusting these
                // values too.
                const double y = b.y + b.h * (k == 0 || k == 4 ? 0.55 : (k == 2 ? 0.78 : 0.72));
                solid(cr, {x - 5, y - 26, 10, 26}, kWhite, 2);
                fillEllipse(cr, x, y - 32, 5, 8, rgb(255, 190, 40));
            }
            solidEllipse(cr, cx, b.y + b.h * 0.8, 14, 14, l.accent);
            break;
    }
}

void pouf(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2:  // a square ottoman on legs
            legs(cr, b.x + 20, b.right() - 20, b.bottom() - 26, 26, 10, l.trim);
            solid(cr, {b.x + 10, b.y + b.h * 0.25, b.w - 20, b.h * 0.6}, l.main, 8);
            fillRounded(cr, {b.x + 10, b.y + b.h * 0.25, b.w - 20, 16}, 6, shade(l.main, 1.15));
            break;
        case 3:  // a bench
            // The legs start at half the height and the seat, painted after them, reaches down to
            // 0.55, so their tops are hidden.
            legs(cr, b.x + 10, b.right() - 10, b.y + b.h * 0.5, b.h * 0.5, 12, l.trim);
            solid(cr, {b.x, b.y + b.h * 0.35, b.w, b.h * 0.2}, l.main, 8);
            for (double x = b.x + 30; x < b.right() - 20; x += 40) {
                fillCircle(cr, x, b.y + b.h * 0.45, 3, shade(l.main, 0.6));
            }
            break;
        default:  // a round buttoned pouf
            solidEllipse(cr, b.cx(), b.y + b.h * 0.6, b.w * 0.45, b.h * 0.38, l.main);
            // The cushion's top and the body's top both lie at 0.22 of the height (0.38 - 0.16 and
            // 0.6 - 0.38), so the lighter ellipse reads as the upper face of one solid shape.
            solidEllipse(cr, b.cx(), b.y + b.h * 0.38, b.w * 0.42, b.h * 0.16, shade(l.main, 1.15));
            fillCircle(cr, b.cx(), b.y + b.h * 0.38, 6, l.accent);
            break;
    }
}

// The bag fills the lower part of the box, from 0.4 of the height to 6 above the bottom, and the
// handle arches into the space above. Each style strokes the handle first, so the bag is painted
// over it.
void handbag(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box bag = {b.x + 10, b.y + b.h * 0.4, b.w - 20, b.h * 0.6 - 6};
    switch (l.style) {
        case 2:  // a clutch on a chain
            cairo_arc(cr, b.cx(), bag.y + 10, b.w * 0.35, M_PI, 2 * M_PI);
            setColour(cr, l.trim);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            solid(cr, {bag.x, bag.y + bag.h * 0.3, bag.w, bag.h * 0.7}, l.main, 10);
            // The flap is a darker triangle across the whole upper edge, with its tip at 0.7 of
            // bag.h.
            solidPolygon(cr,
                         {{bag.x, bag.y + bag.h * 0.3},
                          {bag.right(), bag.y + bag.h * 0.3},
                          {b.cx(), bag.y + bag.h * 0.7}},
                         shade(l.main, 0.85));
            break;
        case 3:  // a round bag
            cairo_arc(cr, b.cx(), bag.y + 16, b.w * 0.22, M_PI, 2 * M_PI);
            setColour(cr, l.trim);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            solidEllipse(cr, b.cx(), bag.cy() + 8, bag.w * 0.48, bag.h * 0.45, l.main);
            fillCircle(cr, b.cx(), bag.cy() + 8, 10, l.accent);
            break;
        default:  // a tote
            // The handle's ends rest exactly on the tote's upper edge, where half of the line's
            // rounded caps is covered by the bag.
            cairo_arc(cr, b.cx(), bag.y, b.w * 0.28, M_PI, 2 * M_PI);
            setColour(cr, l.trim);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            solidPolygon(cr,
                         {{bag.x + 8, bag.y},
                          {bag.right() - 8, bag.y},
                          {bag.right(), bag.bottom()},
                          {bag.x, bag.bottom()}},
                         l.main);
            fillRounded(cr, {b.cx() - 12, bag.y + 10, 24, 14}, 3, l.accent);
            break;
    }
}

}  // namespace assetgen::furniture
