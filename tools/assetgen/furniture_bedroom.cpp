#include <algorithm>
#include <cmath>

#include "furniture_kit.h"
#include "furniture_painters.h"

namespace assetgen::furniture {

// Paints the frame as a filled slab, lays the sky over it inside a clip, then adds bars, sill and
// flower box on top. The frame is simply the part of the slab that the glass leaves uncovered.
void windowPiece(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box glass = b.inset(14);
    cairo_save(cr);
    if (l.style == 2) {  // arched top
        // The half circle has radius b.w / 2 and its centre that far below the top, so it just
        // touches the box's upper edge. With y down, angles from pi to 2 pi run over the top from
        // left to right. The box must be at least half as high as it is wide.
        cairo_move_to(cr, b.x, b.bottom());
        cairo_line_to(cr, b.x, b.y + b.w / 2);
        cairo_arc(cr, b.cx(), b.y + b.w / 2, b.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, b.right(), b.bottom());
        cairo_close_path(cr);
    } else {
        roundedRect(cr, b, 4);
    }
    fillAndOutline(cr, l.trim, shade(l.trim, 0.6), 2);
    cairo_restore(cr);
    cairo_save(cr);
    if (l.style == 2) {
        // The inset moves the top down 14 and shrinks the radius by 14, so this arc has the same
        // centre as the outer one: b.y + 14 + (b.w - 28) / 2 equals b.y + b.w / 2. The frame
        // therefore stays 14 wide around the curve too.
        cairo_move_to(cr, glass.x, glass.bottom());
        cairo_line_to(cr, glass.x, glass.y + glass.w / 2);
        cairo_arc(cr, glass.cx(), glass.y + glass.w / 2, glass.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, glass.right(), glass.bottom());
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, glass.x, glass.y, glass.w, glass.h);
    }
    // Cuts the sky and the hill to the glass. The hill's ellipse is centred on the bottom edge and
    // wider than the pane, so without the clip it would spill over frame and sill. The restore
    // below lifts the clip before the bars are drawn.
    cairo_clip(cr);
    fillRoundedGradient(cr, glass, 0, l.main, mix(l.main, kWhite, 0.7));
    fillEllipse(cr, glass.x + glass.w * 0.3, glass.y + glass.h * 0.3, 30, 12, rgb(255, 255, 255, 0.8));
    fillEllipse(cr, glass.cx(), glass.bottom(), glass.w * 0.7, glass.h * 0.15, rgb(110, 170, 90));
    cairo_restore(cr);
    // Glazing bars.
    line(cr, b.cx(), glass.y, b.cx(), glass.bottom(), l.trim, 8);
    const int bars = l.style == 3 ? 3 : 1;
    for (int k = 1; k <= bars; ++k) {
        // Spaces the bars evenly: a single one lands at half the height, three land at the
        // quarters.
        const double y = glass.y + glass.h * k / (bars + 1);
        line(cr, glass.x, y, glass.right(), y, l.trim, 8);
    }
    solid(cr, {b.x - 10, b.bottom() - 14, b.w + 20, 14}, shade(l.trim, 0.9), 2);  // sill
    if (l.style == 3) {                                                           // a flower box on the sill
        solid(cr, {b.x + 10, b.bottom() - 40, b.w - 20, 26}, l.accent, 3);
        for (double x = b.x + 24; x < b.right() - 20; x += 26) {
            fillCircle(cr, x, b.bottom() - 44, 9, int(x) % 2 ? rgb(230, 80, 90) : rgb(250, 200, 60));
        }
    }
}

// The blind is complete in itself and returns early. The other styles share two mirrored side
// panels and differ in cloth opacity and in what hangs across the top.
void curtains(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    if (l.style == 3) {  // a roman blind
        for (int k = 0; k < 5; ++k) {
            // Folds start 0.1 of the height apart but are 0.12 tall, so each overlaps the one
            // above by 0.02 and no gap shows between them.
            solid(cr, {b.x + 10, b.y + 20 + k * (b.h * 0.5) / 5, b.w - 20, b.h * 0.12},
                  k % 2 ? l.main : shade(l.main, 0.92), 6);
        }
        solid(cr, {b.x, b.y, b.w, 24}, l.trim, 4);
        line(cr, b.cx(), b.y + b.h * 0.6, b.cx(), b.y + b.h * 0.8, l.trim, 2);
        fillCircle(cr, b.cx(), b.y + b.h * 0.8, 5, l.accent);
        return;
    }
    const double side = b.w * 0.28;
    for (int s = 0; s < 2; ++s) {
        const double x0 = s == 0 ? b.x : b.right() - side;
        cairo_move_to(cr, x0, b.y + 20);
        cairo_line_to(cr, x0 + side, b.y + 20);
        // The curved edge belongs on the side facing the window. The left panel draws it going
        // down and the right one coming back up, with the control points mirrored: 0.6 and 0.2 of
        // the width on the left become 0.4 and 0.8 on the right. Change both branches together to
        // keep the pair symmetrical.
        if (s == 0) {
            cairo_curve_to(cr, x0 + side * 0.6, b.y + b.h * 0.5, x0 + side * 0.2, b.y + b.h * 0.6,
                           x0 + side * 0.4, b.bottom());
            cairo_line_to(cr, x0, b.bottom());
        } else {
            cairo_line_to(cr, x0 + side, b.bottom());
            cairo_line_to(cr, x0 + side * 0.6, b.bottom());
            cairo_curve_to(cr, x0 + side * 0.8, b.y + b.h * 0.6, x0 + side * 0.4, b.y + b.h * 0.5, x0,
                           b.y + 20);
        }
        cairo_close_path(cr);
        // The lower alpha makes the cloth sheer, letting what was painted earlier show through;
        // the outline and the folds keep the colour's own alpha.
        Colour cloth = l.style == 2 ? Colour{l.main.r, l.main.g, l.main.b, 0.75} : l.main;
        fillAndOutline(cr, cloth, shade(l.main, 0.6), 2);
        for (int k = 1; k < 4; ++k) {
            const double x = x0 + side * k / 4;
            line(cr, x, b.y + 26, x + (s == 0 ? -1 : 1) * side * 0.1, b.y + b.h * 0.45, shade(l.main, 0.8),
                 2);
        }
        // The ties mirror each other: 0.2 to 0.7 of the panel on the left, 0.3 to 0.8 on the
        // right.
        fillRounded(cr, {x0 + (s == 0 ? side * 0.2 : side * 0.3), b.y + b.h * 0.55, side * 0.5, 10}, 4,
                    l.accent);
    }
    // Pelmet or rod.
    if (l.style == 2) {
        line(cr, b.x - 4, b.y + 16, b.right() + 4, b.y + 16, l.trim, 6);
        fillCircle(cr, b.x - 4, b.y + 16, 8, l.trim);
        fillCircle(cr, b.right() + 4, b.y + 16, 8, l.trim);
    } else {
        cairo_move_to(cr, b.x, b.y);
        cairo_line_to(cr, b.right(), b.y);
        cairo_line_to(cr, b.right(), b.y + 40);
        // Scallops run from right to left because the path has just reached the right corner, and
        // each curve starts where the last ended. Control points 20 below the ends make the cloth
        // sag 15, since a cubic goes three quarters of the way to level controls. Closing the path
        // then draws the left edge.
        for (double x = b.right(); x > b.x; x -= b.w / 6) {
            cairo_curve_to(cr, x - b.w / 24, b.y + 60, x - b.w / 8, b.y + 60, x - b.w / 6, b.y + 40);
        }
        cairo_close_path(cr);
        fillAndOutline(cr, l.trim, shade(l.trim, 0.6), 2);
    }
}

void wardrobe(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    // The body ends 16 above the box's bottom in either case, leaving room for the legs. The
    // carved style also gives up 26 at the top: a box 300 high gets a body of 258 instead of 284.
    const Box body = {b.x, b.y + (l.style == 3 ? 26 : 0), b.w, b.h - 16 - (l.style == 3 ? 26 : 0)};
    solid(cr, body, l.main, 4);
    if (l.style == 3) {  // a carved crown on top
        cairo_move_to(cr, b.x, body.y);
        // The controls lie above the box but the curve does not: it rises three quarters of 30
        // from body.y, so its peak is 3.5 below the box's top.
        cairo_curve_to(cr, b.x + b.w * 0.3, b.y - 4, b.x + b.w * 0.7, b.y - 4, b.right(), body.y);
        cairo_close_path(cr);
        fillAndOutline(cr, l.trim, shade(l.trim, 0.6), 2);
    }
    const Box doors = body.inset(10);
    for (int d = 0; d < 2; ++d) {
        // Each door gives up 2 on both sides, which leaves a gap of 4 where they meet.
        const Box door = {doors.x + d * doors.w / 2 + 2, doors.y, doors.w / 2 - 4, doors.h};
        solid(cr, door, shade(l.main, 1.05), 3);
        if (l.style == 2) {
            fillRounded(cr, door.inset(10), 2, kGlass);
            line(cr, door.x + 16, door.y + 30, door.x + 40, door.y + 80, kWhite, 4);
        } else {
            strokeRounded(cr, door.part(0.12, 0.06, 0.76, 0.4), 3, shade(l.main, 0.7), 2);
            strokeRounded(cr, door.part(0.12, 0.52, 0.76, 0.42), 3, shade(l.main, 0.7), 2);
        }
        // Knobs sit next to the middle gap, on the right of the left door and on the left of the
        // right door.
        fillCircle(cr, d == 0 ? door.right() - 10 : door.x + 10, door.cy(), 5, l.accent);
    }
    legs(cr, b.x + 8, b.right() - 8, body.bottom() - 2, 18, 14, shade(l.main, 0.7));
}

// The style changes just the headboard. Mattress, pillows, blanket and legs follow for all styles
// and cover the headboard's lower part, so they must come after the switch.
void bed(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double headH = b.h * 0.62;
    switch (l.style) {
        case 2:  // tall padded headboard
            solid(cr, {b.x + 10, b.y, b.w - 20, headH}, l.trim, 30);
            for (double x = b.x + 50; x < b.right() - 40; x += 50) {
                line(cr, x, b.y + 20, x, b.y + headH - 20, shade(l.trim, 0.8), 2);
            }
            break;
        case 3:  // a metal frame with round finials
            for (double x : {b.x + 14, b.right() - 14}) {
                line(cr, x, b.y + 16, x, b.bottom() - 10, l.trim, 8);
                fillCircle(cr, x, b.y + 14, 12, l.accent);
            }
            {
                // The arch is an ellipse, so that its crown stays inside the picture
                // however wide the bed is; the rails stand under it.
                const double archY = b.y + headH * 0.75, rx = b.w * 0.45, ry = headH * 0.75 - 10;
                // The scale is undone before the stroke, otherwise the pen would be stretched by
                // rx and ry along with the circle. The path survives cairo_restore because it is
                // not part of the saved state. The crown lies at archY - ry, which is 10 below the
                // box's top.
                cairo_save(cr);
                cairo_translate(cr, b.cx(), archY);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.9);
                cairo_restore(cr);
                setColour(cr, l.trim);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
                for (double x = b.x + 60; x < b.right() - 50; x += 40) {
                    // The clamp keeps the square root real. In a bed more than 1000 wide a rail
                    // can stand further from the centre than rx, where 1 - across * across would
                    // be negative and give NaN.
                    const double across = std::min(1.0, std::abs(x - b.cx()) / rx);
                    const double top = archY - ry * std::sqrt(1 - across * across);
                    // With y down, max picks the lower of two starts: 4 beneath the arch, or 0.3
                    // of the headboard's height. Rails in the middle are thus cut to a common
                    // level, while outer ones follow the curve.
                    line(cr, x, std::max(top + 4, b.y + headH * 0.3), x, b.y + headH, l.trim, 4);
                }
                break;
            }
        default:  // a wooden headboard
            solid(cr, {b.x + 14, b.y + headH * 0.15, b.w - 28, headH * 0.85}, l.trim, 8);
            strokeRounded(cr, {b.x + 34, b.y + headH * 0.25, b.w - 68, headH * 0.6}, 6, shade(l.trim, 0.75),
                          3);
            break;
    }
    // Mattress, pillows, blanket.
    const Box mattress = {b.x + 20, b.y + headH * 0.7, b.w - 40, b.h - headH * 0.7 - 20};
    solid(cr, mattress, kWhite, 10);
    for (int i = 0; i < 2; ++i) {
        // Pillows rise 24 above the mattress and reach 20 down it. The blanket starts at 34, so a
        // strip of 14 stays white between them.
        solid(cr, {mattress.x + 20 + i * (mattress.w / 2), mattress.y - 24, mattress.w / 2 - 40, 44},
              mix(l.main, kWhite, 0.6), 16);
    }
    // Ends 10 below the mattress, since it starts 34 lower but is just 24 shorter, and so hides
    // the mattress's bottom edge.
    const Box blanket = {b.x + 6, mattress.y + 34, b.w - 12, mattress.h - 24};
    solid(cr, blanket, l.main, 12);
    fillRounded(cr, {blanket.x, blanket.y, blanket.w, 14}, 6, shade(l.main, 1.2));
    for (double x = blanket.x + 30; x < blanket.right() - 20; x += 60) {
        fillCircle(cr, x, blanket.cy() + 8, 7, l.accent);
    }
    legs(cr, b.x + 12, b.right() - 12, b.bottom() - 22, 22, 14, shade(l.trim, 0.7));
}

// The table takes the lower 45 percent of the box and the lamp stands in the rest. Each style
// paints the glow before the shade or globe, so the halo lies behind it.
void bedsideTable(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box table = {b.x + b.w * 0.1, b.y + b.h * 0.55, b.w * 0.8, b.h * 0.45};
    const double lampX = b.cx();
    switch (l.style) {
        case 2:  // a round side table and a globe lamp
            // Stem and foot come first so that the table top, painted last of the three, covers
            // the stem's upper end.
            solid(cr, {table.cx() - 6, table.y + 10, 12, table.h - 10}, l.main, 3);
            solidEllipse(cr, table.cx(), table.bottom() - 4, table.w * 0.3, 6, l.main);
            solidEllipse(cr, table.cx(), table.y + 8, table.w * 0.5, 10, l.main);
            glow(cr, lampX, table.y - b.h * 0.2, b.w * 0.5, rgb(255, 230, 150));
            solidEllipse(cr, lampX, table.y - b.h * 0.2, b.w * 0.22, b.w * 0.22, mix(l.accent, kWhite, 0.5));
            break;
        case 3:  // a low modern table and a tall lamp
            solid(cr, table, l.main, 2);
            fillRounded(cr, {table.x + 8, table.cy(), table.w - 16, 4}, 1, shade(l.main, 0.6));
            // The pole stops at 0.18 of the height, inside the shade that reaches down to 0.2, so
            // its end is hidden.
            line(cr, lampX, table.y, lampX, b.y + b.h * 0.18, kDark, 4);
            glow(cr, lampX, b.y + b.h * 0.15, b.w * 0.5, rgb(255, 230, 150));
            solid(cr, {lampX - b.w * 0.22, b.y, b.w * 0.44, b.h * 0.2}, l.accent, 2);
            break;
        default:  // a drawer table and a cone lamp
            solid(cr, table, l.main, 3);
            solid(cr, {table.x + 8, table.y + 10, table.w - 16, table.h * 0.3}, shade(l.main, 1.1), 2);
            fillCircle(cr, table.cx(), table.y + 10 + table.h * 0.15, 4, l.trim);
            solid(cr, {lampX - 8, table.y - b.h * 0.2, 16, b.h * 0.2}, l.trim, 4);
            glow(cr, lampX, table.y - b.h * 0.28, b.w * 0.5, rgb(255, 230, 150));
            // The shade ends 0.18 of the height above the table while the lamp's body rises 0.2,
            // so the two overlap by 0.02 and no gap opens between them.
            solidPolygon(cr,
                         {{lampX - b.w * 0.14, b.y + b.h * 0.1},
                          {lampX + b.w * 0.14, b.y + b.h * 0.1},
                          {lampX + b.w * 0.3, table.y - b.h * 0.18},
                          {lampX - b.w * 0.3, table.y - b.h * 0.18}},
                         l.accent);
            break;
    }
}

void wallShelf(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double y = b.bottom() - 14;
    solid(cr, {b.x + 2, b.y, b.w - 4, y - b.y + 4}, mix(l.main, kWhite, 0.55), 4);  // the back board
    solid(cr, {b.x, y, b.w, 12}, l.main, 2);
    if (l.style != 3) {
        solidPolygon(cr, {{b.x + 20, y + 12}, {b.x + 34, y + 12}, {b.x + 20, y + 12 + 2}}, l.main);
    }
    switch (l.style) {
        case 2:  // a framed photo and a plant
            solid(cr, {b.x + 10, b.y + 10, b.w * 0.4, y - b.y - 10}, l.trim, 2);
            fillRounded(cr, {b.x + 18, b.y + 18, b.w * 0.4 - 16, y - b.y - 26}, 1,
                        mix(l.accent, kWhite, 0.4));
            pot(cr, {b.x + b.w * 0.62, y - 30, 34, 30}, l.accent);
            fillCircle(cr, b.x + b.w * 0.62 + 17, y - 48, 18, rgb(80, 150, 80));
            break;
        case 3:  // two shelves of little things
            solid(cr, {b.x, b.y + b.h * 0.42, b.w, 10}, l.main, 2);
            bookRow(cr, {b.x + 4, b.y, b.w * 0.6, b.h * 0.42}, 5, l.accent);
            for (int i = 0; i < 3; ++i) {
                solid(cr, {b.x + 14 + i * b.w * 0.3, y - 36, 26, 36}, i % 2 ? l.accent : l.trim, 10);
            }
            break;
        default:  // books and a candle
            bookRow(cr, {b.x + 6, b.y + 10, b.w * 0.6, y - b.y - 10}, 3, l.accent);
            solid(cr, {b.x + b.w * 0.75, y - 40, 16, 40}, l.trim, 3);
            fillEllipse(cr, b.x + b.w * 0.75 + 8, y - 48, 5, 8, rgb(255, 190, 40));
            break;
    }
}

void chest(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    // The upper 30 percent is kept for the things on top, and the drawers share what is below.
    const double top = b.y + b.h * 0.3;
    // Things on top: a lamp or a mirror.
    if (l.style == 2) {
        // The mirror reaches from 0.01 to 0.31 of the height, slightly past the chest's top. The
        // body is painted afterwards and hides that edge, so the mirror seems to stand behind it.
        solidEllipse(cr, b.cx(), b.y + b.h * 0.16, b.w * 0.3, b.h * 0.15, l.trim);
        solidEllipse(cr, b.cx(), b.y + b.h * 0.16, b.w * 0.24, b.h * 0.12, kGlass);
    } else {
        solid(cr, {b.x + b.w * 0.15, b.y + b.h * 0.1, b.w * 0.18, top - b.y - b.h * 0.1}, l.accent, 6);
        solidPolygon(cr,
                     {{b.x + b.w * 0.6, top},
                      {b.x + b.w * 0.88, top},
                      {b.x + b.w * 0.8, b.y + b.h * 0.18},
                      {b.x + b.w * 0.68, b.y + b.h * 0.18}},
                     l.trim);
    }
    const Box body = {b.x, top, b.w, b.bottom() - top - 14};
    solid(cr, body, l.main, 3);
    const int drawers = l.style == 3 ? 4 : 3;
    // Padding of 8 above and below is taken off before dividing, and each drawer is 6 shorter than
    // its share to leave a gap. A body 166 high with three drawers gives shares of 50 and drawers
    // of 44, starting at 8, 58 and 108.
    const double dh = (body.h - 16) / drawers;
    for (int d = 0; d < drawers; ++d) {
        const Box drawer = {body.x + 8, body.y + 8 + d * dh, body.w - 16, dh - 6};
        solid(cr, drawer, shade(l.main, 1.1), 3);
        if (l.style == 3) {
            fillCircle(cr, drawer.x + drawer.w * 0.3, drawer.cy(), 4, l.trim);
            fillCircle(cr, drawer.x + drawer.w * 0.7, drawer.cy(), 4, l.trim);
        } else {
            solid(cr, {drawer.cx() - 14, drawer.cy() - 3, 28, 6}, l.trim, 3);
        }
    }
    legs(cr, b.x + 6, b.right() - 6, body.bottom() - 2, 16, 12, shade(l.main, 0.7));
}

}  // namespace assetgen::furniture
