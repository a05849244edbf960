/*
 * Paints study furniture by stacking simple shapes from back to front, so the order of calls
 * decides what covers what. Each painter switches on l.style: 2 and 3 have designs of their own
 * and any other number falls to the default one. Positions mix fractions of the box, which scale
 * with it, and fixed pixel sizes, which do not. The painters share no state and can be called in
 * any order, but inside one design a shape often hides the joint of those painted before it.
 */
#include "furniture_kit.h"
#include "furniture_painters.h"

namespace assetgen::furniture {

void desk(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    // The desk top starts 12% down the box, leaving room above for the papers and pen. With b.y =
    // 100 and b.h = 200 it lies at 124, and the pen's high end, 14 above it, at 110.
    const double topY = b.y + b.h * 0.12;
    switch (l.style) {
        case 2:  // glass top on metal trestles
            // The right trestle starts 70 from the edge because it is 40 wide, which leaves the
            // same 30 margin as on the left.
            for (double x : {b.x + 30, b.right() - 70}) {
                // Each trestle narrows from 40 at the top to 20 at the floor. It starts at topY +
                // 12, so the 14 deep glass painted next overlaps it by 2 and no gap shows.
                solidPolygon(
                    cr, {{x, topY + 12}, {x + 40, topY + 12}, {x + 30, b.bottom()}, {x + 10, b.bottom()}},
                    l.trim);
            }
            solid(cr, {b.x, topY, b.w, 14}, mix(l.main, kGlass, 0.5), 3);
            break;
        case 3:  // a writing desk on curved legs
            solid(cr, {b.x + 20, topY + 12, b.w - 40, b.h * 0.22}, l.main, 4);
            for (int d = 0; d < 3; ++d) {
                // The apron is shared out in three steps, each drawer 10 narrower than its step.
                // With b.w = 380 the step is 100, so drawers 90 wide start 40, 140 and 240 from
                // the left.
                solid(cr, {b.x + 40 + d * (b.w - 80) / 3, topY + 20, (b.w - 80) / 3 - 10, b.h * 0.12},
                      shade(l.main, 1.1), 3);
            }
            for (double x : {b.x + 30, b.right() - 30}) {
                cairo_move_to(cr, x, topY + b.h * 0.3);
                // The first control point pulls the leg 20 towards the middle of the desk and the
                // second 20 away from it, giving an S bend that ends straight below its start. The
                // test against b.cx() mirrors the bend for the right leg.
                cairo_curve_to(cr, x + (x < b.cx() ? 20 : -20), topY + b.h * 0.55,
                               x + (x < b.cx() ? -20 : 20), b.bottom() - 30, x, b.bottom());
                setColour(cr, shade(l.main, 0.7));
                cairo_set_line_width(cr, 10);
                cairo_stroke(cr);
            }
            solid(cr, {b.x, topY, b.w, 16}, shade(l.main, 0.9), 4);
            break;
        default:  // a pedestal desk with drawers
            solid(cr, {b.x + 10, topY + 10, b.w * 0.3, b.h * 0.85}, l.main, 3);
            solid(cr, {b.right() - 10 - b.w * 0.3, topY + 10, b.w * 0.3, b.h * 0.85}, l.main, 3);
            for (int s = 0; s < 2; ++s) {
                // These are the left edges of the two pedestals painted above; change the inset or
                // the 0.3 width in both places, or the drawers leave their pedestals.
                const double x = s == 0 ? b.x + 10 : b.right() - 10 - b.w * 0.3;
                for (int d = 0; d < 3; ++d) {
                    // Drawers repeat every 0.26 of the height and are 0.22 tall, so 0.04 stays
                    // visible between them. With b.h = 200 they start 20, 72 and 124 below topY
                    // and the last ends at 168, inside the pedestal, which ends at 180.
                    const Box drawer = {x + 8, topY + 20 + d * b.h * 0.26, b.w * 0.3 - 16, b.h * 0.22};
                    solid(cr, drawer, shade(l.main, 1.1), 3);
                    solid(cr, {drawer.cx() - 12, drawer.cy() - 3, 24, 6}, l.trim, 3);
                }
            }
            // Painted after the pedestals because it overlaps their upper 8 pixels.
            solid(cr, {b.x, topY, b.w, 18}, shade(l.main, 0.85), 3);
            break;
    }
    // Papers and a pen on the top.
    fillRounded(cr, {b.x + b.w * 0.62, topY - 6, 60, 8}, 1, kWhite);
    line(cr, b.x + b.w * 0.66, topY - 10, b.x + b.w * 0.72, topY - 14, l.accent, 3);
}

// In each style the glow comes before the shade, so the shade stays solid in front and the light
// shows only around and below it.
void deskLamp(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2:  // a banker's lamp
            solidEllipse(cr, b.cx(), b.bottom() - 8, b.w * 0.3, 8, l.trim);
            line(cr, b.cx(), b.bottom() - 10, b.cx(), b.y + b.h * 0.45, l.trim, 6);
            glow(cr, b.cx(), b.y + b.h * 0.55, b.w * 0.5, rgb(255, 230, 150));
            cairo_move_to(cr, b.x + 8, b.y + b.h * 0.5);
            // A curve with level ends and level control points rises three quarters of the way to
            // the controls. From 0.5 towards 0.15 of the height, the dome peaks at about 0.24, so
            // the stem, which stops at 0.45, ends hidden inside it.
            cairo_curve_to(cr, b.x + 8, b.y + b.h * 0.15, b.right() - 8, b.y + b.h * 0.15, b.right() - 8,
                           b.y + b.h * 0.5);
            cairo_close_path(cr);
            fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
            break;
        case 3:  // a mushroom lamp
            solid(cr, {b.cx() - 14, b.y + b.h * 0.45, 28, b.h * 0.55}, l.trim, 10);
            glow(cr, b.cx(), b.y + b.h * 0.45, b.w * 0.5, rgb(255, 230, 150));
            cairo_move_to(cr, b.x + 10, b.y + b.h * 0.5);
            // The control points lie 10 above the box, but the curve does not reach them: with b.h
            // = 100 the dome peaks 5 below the top of the box.
            cairo_curve_to(cr, b.x + 10, b.y - 10, b.right() - 10, b.y - 10, b.right() - 10, b.y + b.h * 0.5);
            cairo_close_path(cr);
            fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
            break;
        default: {  // an angled arm lamp
            const double bx = b.x + b.w * 0.3, by = b.bottom() - 8;
            solidEllipse(cr, bx, by, 30, 8, l.trim);
            const double jx = b.x + b.w * 0.45, jy = b.y + b.h * 0.35;
            line(cr, bx, by, jx, jy, l.trim, 6);
            // The arm ends inside the shade polygon painted last, which hides its tip. The small
            // circle at the joint covers the place where the two arm lines meet.
            line(cr, jx, jy, b.x + b.w * 0.75, b.y + b.h * 0.25, l.trim, 6);
            fillCircle(cr, jx, jy, 6, l.accent);
            glow(cr, b.x + b.w * 0.8, b.y + b.h * 0.55, b.w * 0.4, rgb(255, 230, 150));
            solidPolygon(cr,
                         {{b.x + b.w * 0.68, b.y + b.h * 0.12},
                          {b.x + b.w * 0.86, b.y + b.h * 0.2},
                          {b.right(), b.y + b.h * 0.5},
                          {b.x + b.w * 0.6, b.y + b.h * 0.42}},
                         l.main);
            break;
        }
    }
}

void screenPiece(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2: {  // a laptop
            const Box lid = {b.x + 14, b.y, b.w - 28, b.h * 0.8};
            solid(cr, lid, l.main, 6);
            fillRoundedGradient(cr, lid.inset(7), 2, l.accent, shade(l.accent, 0.6));
            // The base shares the lid's lower edge and widens by 14 on each side to the full box,
            // so it seems to come towards the viewer.
            solidPolygon(cr,
                         {{lid.x, lid.bottom()},
                          {lid.right(), lid.bottom()},
                          {b.right(), b.bottom()},
                          {b.x, b.bottom()}},
                         shade(l.main, 1.1));
            break;
        }
        case 3:  // an old box screen
            solid(cr, {b.x + 20, b.y, b.w - 40, b.h * 0.82}, l.main, 10);
            fillRounded(cr, {b.x + 34, b.y + 12, b.w - 68, b.h * 0.6}, 16, shade(l.accent, 0.5));
            drawText(cr, "C:\\>", b.cx() - 10, b.y + b.h * 0.35, 14, rgb(120, 250, 120));
            solid(cr, {b.x + 10, b.y + b.h * 0.84, b.w - 20, b.h * 0.16}, shade(l.main, 0.9), 3);
            break;
        default: {  // a flat monitor on a stand
            const Box panel = {b.x, b.y, b.w, b.h * 0.78};
            // The stand goes in before the panel, which covers its top 4 pixels. With b.h = 100 it
            // runs from 74 to 94 and meets the foot, which starts at 92.
            solid(cr, {b.cx() - 8, panel.bottom() - 4, 16, b.h * 0.2}, l.trim, 2);
            solid(cr, {b.cx() - 34, b.bottom() - 8, 68, 8}, l.trim, 3);
            solid(cr, panel, l.main, 4);
            fillRoundedGradient(cr, panel.inset(6), 1, l.accent, shade(l.accent, 0.55));
            for (int i = 0; i < 3; ++i) {
                // Each line of text is a tenth of the panel shorter than the one above: 0.5, 0.4,
                // then 0.3 of its width.
                fillRounded(cr, {panel.x + 16, panel.y + 16 + i * 14, panel.w * (0.5 - 0.1 * i), 6}, 2,
                            rgb(255, 255, 255, 0.7));
            }
            break;
        }
    }
}

void books(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    // Four colours serve both piles: the short stack uses the first three, and the pile of five
    // wraps round with i % 4, so its top book has the colour of the bottom one.
    const Colour colours[] = {l.main, l.trim, l.accent, shade(l.main, 0.7)};
    switch (l.style) {
        case 2:  // a globe beside a short stack
            for (int i = 0; i < 3; ++i) {
                solid(cr, {b.x + 4 + i * 4, b.bottom() - 14 - i * 14, b.w * 0.45, 14}, colours[i], 2);
            }
            line(cr, b.x + b.w * 0.75, b.bottom() - 4, b.x + b.w * 0.75, b.bottom() - 14, kDark, 4);
            // Both radii come from the width, so the globe stays round whatever the height of the
            // box.
            solidEllipse(cr, b.x + b.w * 0.75, b.y + b.h * 0.45, b.w * 0.2, b.w * 0.2, rgb(80, 150, 210));
            fillEllipse(cr, b.x + b.w * 0.72, b.y + b.h * 0.4, b.w * 0.08, b.w * 0.06, rgb(110, 180, 90));
            break;
        case 3:  // books between bookends
            solidPolygon(cr, {{b.x + 4, b.bottom()}, {b.x + 4, b.y + 20}, {b.x + 20, b.bottom()}}, l.trim);
            bookRow(cr, {b.x + 20, b.y + 6, b.w - 44, b.h - 8}, 9, l.accent);
            solidPolygon(
                cr, {{b.right() - 4, b.bottom()}, {b.right() - 4, b.y + 20}, {b.right() - 20, b.bottom()}},
                l.trim);
            break;
        default:  // a tall pile
            for (int i = 0; i < 5; ++i) {
                // Widths cycle through 0.80, 0.74 and 0.68 of the box, and odd books shift 6 to
                // the right, so the pile looks uneven yet is the same on each run.
                const double w = b.w * (0.8 - 0.06 * (i % 3));
                // The step of b.h / 5.2 exceeds the thickness of b.h / 5.6, leaving a thin gap.
                // With b.h = 104 the step is 20 and the fifth book's top is 4 below the top of the
                // box.
                solid(cr, {b.cx() - w / 2 + (i % 2) * 6, b.bottom() - (i + 1) * b.h / 5.2, w, b.h / 5.6},
                      colours[i % 4], 2);
            }
            break;
    }
}

void deskChair(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2:  // a wooden chair
            solid(cr, {b.x + b.w * 0.18, b.y, b.w * 0.64, b.h * 0.12}, l.main, 4);
            for (int k = 0; k < 3; ++k) {
                solid(cr, {b.x + b.w * (0.25 + 0.22 * k), b.y + b.h * 0.1, 12, b.h * 0.36}, l.main, 2);
            }
            legs(cr, b.x + b.w * 0.12, b.right() - b.w * 0.12, b.y + b.h * 0.52, b.h * 0.48, 12,
                 shade(l.main, 0.8));
            // The seat comes after the slats and legs: it spans 0.46 to 0.54 of the height, so it
            // meets the slats' lower ends and covers the leg tops at 0.52.
            solid(cr, {b.x + b.w * 0.08, b.y + b.h * 0.46, b.w * 0.84, b.h * 0.08}, l.trim, 4);
            break;
        case 3:  // a leather armchair
            solid(cr, {b.x + 20, b.y + 10, b.w - 40, b.h * 0.6}, l.main, 20);
            solid(cr, {b.x, b.y + b.h * 0.35, 40, b.h * 0.5}, shade(l.main, 0.9), 14);
            solid(cr, {b.right() - 40, b.y + b.h * 0.35, 40, b.h * 0.5}, shade(l.main, 0.9), 14);
            // The cushion reaches 10 over each arm, so it must follow them to look as if it sits
            // in front.
            solid(cr, {b.x + 30, b.y + b.h * 0.55, b.w - 60, b.h * 0.28}, shade(l.main, 1.1), 10);
            legs(cr, b.x + 10, b.right() - 10, b.y + b.h * 0.85, b.h * 0.15, 12, l.trim);
            break;
        default:  // an office chair on wheels
            solid(cr, {b.x + b.w * 0.2, b.y, b.w * 0.6, b.h * 0.48}, l.main, 18);
            solid(cr, {b.x + b.w * 0.12, b.y + b.h * 0.5, b.w * 0.76, b.h * 0.14}, shade(l.main, 0.9), 10);
            line(cr, b.cx(), b.y + b.h * 0.64, b.cx(), b.y + b.h * 0.84, kDark, 10);
            for (int k = -2; k <= 2; ++k) {
                // Five feet spread from one hub, k giving the side and distance. With b.w = 100
                // they end 36 and 18 to the left, in the middle, and 18 and 36 to the right.
                line(cr, b.cx(), b.y + b.h * 0.86, b.cx() + k * b.w * 0.18, b.bottom() - 10, kDark, 6);
                fillCircle(cr, b.cx() + k * b.w * 0.18, b.bottom() - 8, 7, kDark);
            }
            solid(cr, {b.x + 4, b.y + b.h * 0.36, 14, b.h * 0.2}, l.trim, 4);
            solid(cr, {b.right() - 18, b.y + b.h * 0.36, 14, b.h * 0.2}, l.trim, 4);
            break;
    }
}

void wallLights(cairo_t* cr, const ItemFrame& f, const Look& l) {
    // The braces copy both boxes into a temporary list that lives until the loop ends, so the
    // reference stays valid.
    for (const Box& b : {f.first, f.second}) {
        glow(cr, b.cx(), b.y + b.h * 0.3, b.w * 0.9, rgb(255, 230, 150));
        solid(cr, {b.cx() - 8, b.y + b.h * 0.55, 16, b.h * 0.4}, l.trim, 4);  // the wall plate
        switch (l.style) {
            case 2:  // a glass globe
                solidEllipse(cr, b.cx(), b.y + b.h * 0.32, b.w * 0.42, b.w * 0.42, mix(l.main, kWhite, 0.5));
                break;
            case 3:  // an up-light cone
                // The cone's lower end is 16 wide like the plate and reaches 0.6 of the height,
                // past the plate's top at 0.55, so the two join.
                solidPolygon(cr,
                             {{b.x, b.y + 4},
                              {b.right(), b.y + 4},
                              {b.cx() + 8, b.y + b.h * 0.6},
                              {b.cx() - 8, b.y + b.h * 0.6}},
                             l.main);
                break;
            default:  // a candle sconce
                solid(cr, {b.cx() - 7, b.y + b.h * 0.18, 14, b.h * 0.38}, kWhite, 2);
                fillEllipse(cr, b.cx(), b.y + b.h * 0.1, 6, 10, rgb(255, 190, 40));
                solidEllipse(cr, b.cx(), b.y + b.h * 0.58, b.w * 0.45, 6, l.main);
                break;
        }
    }
}

}  // namespace assetgen::furniture
