/*
 * Paints the living room pieces onto a Cairo context, each inside the box of its ItemFrame. Every
 * painter takes its shape from l.style, with a fallback for other values, and works from back to
 * front so that later parts cover the joints of earlier ones. Details common to the styles, such
 * as the vase, the clock hands, the bulb and the pot, come after the branch and rely on positions
 * that suit all variants. Random detail comes from fixed or derived seeds, so painting the same
 * item again gives the same leaves and books.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "furniture_kit.h"
#include "furniture_painters.h"

namespace assetgen::furniture {

// Reserves the lowest 8% of the height for legs and builds the rest inside body. The legs start 2
// above the bottom of body and are 2 longer to make up for it, so the upholstery painted
// afterwards hides their tops.
void sofa(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double legH = b.h * 0.08;
    const Box body = {b.x, b.y, b.w, b.h - legH};
    switch (l.style) {
        case 2: {  // low modern sofa on metal legs
            legs(cr, b.x + 30, b.right() - 30, body.bottom() - 2, legH + 2, 8, kDark);
            solid(cr, {body.x + 16, body.y + body.h * 0.25, body.w - 32, body.h * 0.45}, shade(l.main, 0.9),
                  6);
            solid(cr, {body.x, body.y + body.h * 0.45, 26, body.h * 0.55}, l.main, 4);
            solid(cr, {body.right() - 26, body.y + body.h * 0.45, 26, body.h * 0.55}, l.main, 4);
            // Starts at 20 while the arms are 26 wide, so the seat overlaps each arm by 6 and
            // appears in front of it.
            solid(cr, {body.x + 20, body.y + body.h * 0.62, body.w - 40, body.h * 0.38}, l.main, 4);
            for (int i = 0; i < 2; ++i) {
                // The two cushions share the width left between the arms, body.w less twice 26.
                solid(cr,
                      {body.x + 26 + i * (body.w - 52) / 2, body.y + body.h * 0.55, (body.w - 52) / 2,
                       body.h * 0.14},
                      shade(l.main, 1.1), 4);
            }
            solid(cr, {body.x + body.w * 0.2, body.y + body.h * 0.3, body.w * 0.12, body.h * 0.22}, l.accent,
                  6);
            break;
        }
        case 3: {  // chesterfield: tall arms and a buttoned back
            legs(cr, b.x + 20, b.right() - 20, body.bottom() - 2, legH + 2, 14, l.trim);
            solid(cr, {body.x + 20, body.y, body.w - 40, body.h * 0.6}, l.main, 14);
            for (double y = body.y + 16; y < body.y + body.h * 0.55; y += 22) {
                for (double x = body.x + 40; x < body.right() - 40; x += 34) {
                    // Odd rows shift by 17, half the column step, to give the diamond pattern. A
                    // shifted button is still centred more than 23 from the right edge, so with
                    // its radius of 3 it stays on the back, which ends at 20.
                    fillCircle(cr, x + (int((y - body.y) / 22) % 2) * 17, y, 3, shade(l.main, 0.6));
                }
            }
            // Begins at 55% while the back ends at 60%, so the lower edge of the back is hidden.
            solid(cr, {body.x + 30, body.y + body.h * 0.55, body.w - 60, body.h * 0.45}, shade(l.main, 0.95),
                  8);
            solid(cr, {body.x, body.y + body.h * 0.3, 50, body.h * 0.7}, l.main, 20);
            solid(cr, {body.right() - 50, body.y + body.h * 0.3, 50, body.h * 0.7}, l.main, 20);
            break;
        }
        default: {  // classic sofa: rolled arms, three cushions, wooden feet
            legs(cr, b.x + 24, b.right() - 24, body.bottom() - 2, legH + 2, 12, l.trim);
            solid(cr, {body.x + 24, body.y + body.h * 0.08, body.w - 48, body.h * 0.6}, shade(l.main, 0.92),
                  18);
            // Leaves 48 at each side although the arms are 52 wide, so the arms cover the outer 4
            // of the end cushions. With body.w = 480 a cushion is 128 wide, the last one ends at
            // 432 and the right arm starts at 428.
            const double seatW = (body.w - 96) / 3;
            for (int i = 0; i < 3; ++i) {
                solid(cr, {body.x + 48 + i * seatW, body.y + body.h * 0.16, seatW, body.h * 0.42}, l.main,
                      12);
                // Back cushions, seat cushions and front panel each start slightly above the end
                // of the part before, at 56% against 58% and at 72% against 76%, so the back never
                // shows between them.
                solid(cr, {body.x + 48 + i * seatW, body.y + body.h * 0.56, seatW, body.h * 0.2},
                      shade(l.main, 1.08), 8);
            }
            solid(cr, {body.x + 30, body.y + body.h * 0.72, body.w - 60, body.h * 0.28}, shade(l.main, 0.85),
                  6);
            solid(cr, {body.x, body.y + body.h * 0.38, 52, body.h * 0.62}, l.main, 24);
            solid(cr, {body.right() - 52, body.y + body.h * 0.38, 52, body.h * 0.62}, l.main, 24);
            // The pillows come after the arms, and both stand 60 in from their side of the body.
            solid(cr, {body.x + 60, body.y + body.h * 0.3, body.w * 0.12, body.h * 0.24}, l.accent, 8);
            solid(cr,
                  {body.right() - 60 - body.w * 0.12, body.y + body.h * 0.3, body.w * 0.12, body.h * 0.24},
                  l.accent, 8);
            break;
        }
    }
}

// Keeps roughly the upper 30% of the box free for the vase and puts the table beneath it.
void coffeeTable(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
        case 2:  // round glass top on a pedestal
            solidPolygon(cr,
                         {{b.cx() - 14, b.y + b.h * 0.45},
                          {b.cx() + 14, b.y + b.h * 0.45},
                          {b.cx() + 30, b.bottom()},
                          {b.cx() - 30, b.bottom()}},
                         l.trim);
            // Covers the top of the pedestal, which begins just below the middle of this ellipse.
            solidEllipse(cr, b.cx(), b.y + b.h * 0.42, b.w * 0.48, b.h * 0.16, mix(l.main, kGlass, 0.6));
            break;
        case 3:  // a low chest with a drawer
            solid(cr, {b.x + 10, b.y + b.h * 0.4, b.w - 20, b.h * 0.6}, l.main, 4);
            solid(cr, {b.x, b.y + b.h * 0.32, b.w, b.h * 0.12}, shade(l.main, 0.8), 3);
            solid(cr, {b.x + b.w * 0.3, b.y + b.h * 0.58, b.w * 0.4, b.h * 0.22}, shade(l.main, 1.1), 3);
            fillCircle(cr, b.cx(), b.y + b.h * 0.69, 5, l.trim);
            break;
        default:  // wooden table on four legs
            legs(cr, b.x + 14, b.right() - 14, b.y + b.h * 0.4, b.h * 0.6, 12, shade(l.main, 0.8));
            // Spans 30% to 44% of the height, so it hides the tops of the legs, which begin at
            // 40%.
            solid(cr, {b.x, b.y + b.h * 0.3, b.w, b.h * 0.14}, l.main, 3);
            solid(cr, {b.x + 20, b.y + b.h * 0.78, b.w - 40, 6}, shade(l.main, 0.75), 2);
            break;
    }
    // Something on top: a vase of flowers.
    const double vx = b.x + b.w * 0.3, vy = b.y + b.h * 0.32;
    solid(cr, {vx - 10, vy - 34, 20, 34}, l.accent, 6);
    for (int i = -1; i <= 1; ++i) {
        fillCircle(cr, vx + i * 10, vy - 42 - (i == 0 ? 8 : 0), 8, shade(l.accent, 1.4));
    }
}

// Draws the case and dial for the style, then the marks and hands shared by all. The branch has to
// run first because the pendulum style moves cy up to the centre of its smaller dial.
void wallClock(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double r = std::min(b.w, b.h) * 0.42;
    double cx = b.cx(), cy = b.cy();
    switch (l.style) {
        case 2:
            solid(cr, b.inset(6), l.main, 10);
            fillRounded(cr, b.inset(18), 6, kWhite);
            break;
        case 3:  // a pendulum clock: face on top, pendulum below
            cy = b.y + b.h * 0.34;
            solid(cr, {b.cx() - r * 0.55, b.y, r * 1.1, b.h}, l.main, 8);
            // The rod starts at the centre of the dial, and the dial painted afterwards hides its
            // upper part.
            line(cr, b.cx(), cy, b.cx(), b.bottom() - 20, l.trim, 3);
            fillCircle(cr, b.cx(), b.bottom() - 18, 9, l.trim);
            solidEllipse(cr, cx, cy, r * 0.48, r * 0.48, kWhite);
            break;
        default:
            solidEllipse(cr, cx, cy, r, r, l.main);
            solidEllipse(cr, cx, cy, r * 0.82, r * 0.82, kWhite);
            break;
    }
    // The radius of the marks, chosen to stay inside the white dial. In a box of 100 by 100, r is
    // 42: the round clock has marks out to 31.5 on a dial of 34.4, the pendulum clock out to 17.6
    // on one of 20.2.
    const double face = l.style == 3 ? r * 0.42 : r * 0.75;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Marks are 30 degrees apart starting at three o'clock, so every third one falls on a
        // quarter and is drawn thicker.
        line(cr, cx + std::cos(a) * face * 0.85, cy + std::sin(a) * face * 0.85, cx + std::cos(a) * face,
             cy + std::sin(a) * face, kDark, i % 3 ? 1.5 : 3);
    }
    // The hands show a fixed time, with the long one straight up and the short one just past
    // three.
    line(cr, cx, cy, cx, cy - face * 0.7, kDark, 3);
    line(cr, cx, cy, cx + face * 0.5, cy + face * 0.1, l.accent, 3);
    fillCircle(cr, cx, cy, 3, kDark);
}

void picture(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    if (l.style == 3) {  // three small frames
        // Two gaps of 10 are taken off before dividing, so a box of 320 gives frames 100 wide at
        // 0, 110 and 220. The outer ones are 70% tall and start 15% down, which centres them on
        // the middle one.
        const double w = (b.w - 20) / 3;
        for (int i = 0; i < 3; ++i) {
            const Box fr = {b.x + i * (w + 10), b.y + (i == 1 ? 0 : b.h * 0.15), w,
                            b.h * (i == 1 ? 1.0 : 0.7)};
            solid(cr, fr, l.trim, 2);
            fillRounded(cr, fr.inset(10), 1, mix(l.main, kWhite, 0.3 * i));
            fillCircle(cr, fr.cx(), fr.cy(), fr.w * 0.2, i == 1 ? l.accent : shade(l.main, 0.7));
        }
        return;
    }
    solid(cr, b, l.trim, 2);
    const Box in = b.inset(14);
    if (l.style == 2) {  // abstract shapes
        fillRounded(cr, in, 0, mix(l.main, kWhite, 0.5));
        // Nothing is clipped in this style, so the circle stays within the frame only while in.w
        // is at least about 0.86 of in.h.
        fillCircle(cr, in.x + in.w * 0.35, in.y + in.h * 0.45, in.h * 0.3, l.accent);
        fillRounded(cr, in.part(0.55, 0.15, 0.3, 0.6), 0, l.main);
        fillRounded(cr, in.part(0.1, 0.7, 0.8, 0.1), 0, shade(l.main, 0.5));
        return;
    }
    // A landscape: sky, sun, hills.
    fillRoundedGradient(cr, in, 0, rgb(140, 195, 235), rgb(220, 235, 245));
    fillCircle(cr, in.x + in.w * 0.75, in.y + in.h * 0.3, in.h * 0.12, rgb(250, 210, 80));
    // The hills are ellipses centred on the lower edge, so half of each lies below the picture and
    // both also run past a side. The clip keeps them off the frame, and the restore lifts it for
    // later painting.
    cairo_save(cr);
    cairo_rectangle(cr, in.x, in.y, in.w, in.h);
    cairo_clip(cr);
    solidEllipse(cr, in.x + in.w * 0.3, in.bottom(), in.w * 0.45, in.h * 0.45, l.main);
    solidEllipse(cr, in.x + in.w * 0.8, in.bottom(), in.w * 0.4, in.h * 0.3, shade(l.main, 0.8));
    cairo_restore(cr);
}

// Hangs the cord down to 45% of the height, then paints glow, shade and bulb in that order, so the
// light lies behind the shade and the bulb in front.
void ceilingLamp(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double cx = b.cx();
    const double shadeTop = b.y + b.h * 0.45;
    line(cr, cx, b.y, cx, shadeTop, kDark, 3);
    solid(cr, {cx - 16, b.y, 32, 8}, l.trim, 2);
    glow(cr, cx, b.bottom() - b.h * 0.12, b.w * 0.5, rgb(255, 230, 150));
    switch (l.style) {
        case 2:  // a cone
            solidPolygon(cr,
                         {{cx - 10, shadeTop},
                          {cx + 10, shadeTop},
                          {b.right() - 4, b.bottom() - 16},
                          {b.x + 4, b.bottom() - 16}},
                         l.main);
            break;
        case 3:  // a globe
            // The globe is sized by the width and reaches slightly above the end of the cord,
            // which it covers. It stays inside the box while the width is no more than about two
            // thirds of the height.
            solidEllipse(cr, cx, shadeTop + b.w * 0.4, b.w * 0.42, b.w * 0.42, mix(l.main, kWhite, 0.4));
            break;
        default:  // a dome
            cairo_move_to(cr, b.x + 4, b.bottom() - 20);
            cairo_curve_to(cr, b.x + 4, shadeTop - 10, b.right() - 4, shadeTop - 10, b.right() - 4,
                           b.bottom() - 20);
            cairo_close_path(cr);
            fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
            break;
    }
    // The cone and the dome end 16 and 20 above the bottom, so a bulb of radius 9 centred at 14
    // shows below their edge.
    fillCircle(cr, cx, b.bottom() - 14, 9, rgb(255, 245, 200));
}

// Grows the plant between top and base, the upper edge of the pot, and paints the pot last so that
// it stands in front of the stem.
void plant(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box potBox = {b.x + b.w * 0.22, b.bottom() - b.h * 0.22, b.w * 0.56, b.h * 0.22};
    const double cx = b.cx(), top = b.y + 4, base = potBox.y;
    const Colour green = l.main;
    switch (l.style) {
        case 2:  // a cactus
            // The corner radius is half the width, which rounds the trunk off at its ends. The
            // upright arms follow the same rule, and the flat pieces overlap the trunk to join
            // them on.
            solid(cr, {cx - b.w * 0.14, top + b.h * 0.1, b.w * 0.28, base - top - b.h * 0.1}, green,
                  b.w * 0.14);
            solid(cr, {b.x + b.w * 0.12, top + b.h * 0.3, b.w * 0.16, b.h * 0.25}, green, b.w * 0.08);
            solid(cr, {b.x + b.w * 0.12, top + b.h * 0.48, b.w * 0.3, b.h * 0.07}, green, 4);
            solid(cr, {b.right() - b.w * 0.28, top + b.h * 0.22, b.w * 0.16, b.h * 0.22}, green, b.w * 0.08);
            solid(cr, {b.cx(), top + b.h * 0.38, b.w * 0.3, b.h * 0.07}, green, 4);
            fillCircle(cr, cx, top + b.h * 0.1, 7, l.accent);
            break;
        case 3:  // a palm with long fronds
            line(cr, cx, base, cx, top + b.h * 0.3, rgb(130, 95, 60), 7);
            for (int i = 0; i < 7; ++i) {
                // Spreads seven fronds from 18 to 162 degrees, left to right. The middle tip ends
                // above the crown and the outermost tips slightly below it, so the outer fronds
                // droop.
                const double a = M_PI * (0.1 + 0.8 * i / 6.0);
                const double ex = cx - std::cos(a) * b.w * 0.5,
                             ey = top + b.h * 0.3 - std::sin(a) * b.h * 0.25 + b.h * 0.12;
                cairo_move_to(cr, cx, top + b.h * 0.3);
                cairo_curve_to(cr, (cx + ex) / 2, top, ex, ey - 20, ex, ey);
                // Returns to the crown by a lower route, which gives the frond its thickness.
                cairo_curve_to(cr, ex, ey - 6, (cx + ex) / 2, top + 14, cx, top + b.h * 0.3 + 6);
                fillAndOutline(cr, i % 2 ? green : shade(green, 1.2), shade(green, 0.6), 2);
            }
            break;
        default: {  // a leafy bush
            line(cr, cx, base, cx, top + b.h * 0.2, rgb(90, 110, 50), 5);
            std::minstd_rand rng(7);
            std::uniform_real_distribution<double> u(0, 1);
            for (int i = 0; i < 16; ++i) {
                // Each leaf takes three draws, for height, length and angle, in that order. Adding
                // or moving a draw rearranges the leaves that follow. The heights stop 4% of b.h
                // above the pot.
                const double y = top + b.h * 0.08 + u(rng) * (base - top - b.h * 0.12);
                const double side = i % 2 ? 1 : -1;
                const double len = b.w * (0.22 + u(rng) * 0.2);
                cairo_save(cr);
                cairo_translate(cr, cx, y);
                cairo_rotate(cr, side * (0.4 + u(rng) * 0.6));
                cairo_scale(cr, 1, 0.45);
                // A circle whose edge touches the origin, so the leaf stays attached to the stem
                // when it is turned. The scale flattens it to 45%, and the sign of side makes
                // leaves on both sides tilt downwards.
                cairo_arc(cr, side * len / 2, 0, len / 2, 0, 2 * M_PI);
                // Restoring keeps the path but drops the transform, so the outline below has an
                // even width instead of being squashed along with the leaf.
                cairo_restore(cr);
                fillAndOutline(cr, i % 3 ? green : shade(green, 1.25), shade(green, 0.6), 1.5);
            }
            break;
        }
    }
    pot(cr, potBox, l.trim);
}

void bookcase(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    solid(cr, b, l.main, 3);
    // One shelf for each full 95 of height and at least two: 300 gives 3, while 150 would give 1
    // and is raised to 2.
    const int shelves = std::max(2, int(b.h / 95));
    const double inner = (b.h - 24) / shelves;
    for (int s = 0; s < shelves; ++s) {
        // Each compartment is 10 shorter than its share, which makes room for the board of 8
        // beneath it. At b.h = 300 the share is 92, and the compartments start at 12, 104 and 196.
        const Box shelf = {b.x + 10, b.y + 12 + s * inner, b.w - 20, inner - 10};
        fillRounded(cr, shelf, 1, shade(l.main, 0.55));
        if (l.style == 2 && s % 2 == 1) {  // modern: vases between fewer books
            solid(cr,
                  {shelf.x + shelf.w * 0.2, shelf.bottom() - shelf.h * 0.7, shelf.w * 0.18, shelf.h * 0.7},
                  l.accent, 8);
            bookRow(cr, {shelf.x + shelf.w * 0.55, shelf.y, shelf.w * 0.45, shelf.h}, unsigned(s + 11),
                    l.accent);
        } else {
            // The seed follows from the shelf number and the style, so a bookcase looks the same
            // each time it is painted.
            bookRow(cr, shelf, unsigned(s * 7 + l.style), l.accent);
        }
        fillRounded(cr, {b.x + 6, shelf.bottom(), b.w - 12, 8}, 1, shade(l.main, 1.1));
    }
    if (l.style == 3) {  // glass doors
        // Painted after the books with an alpha of 0.35, so they show through. The doors leave 8
        // at the outer sides and 4 between them, where the trim line runs.
        fillRounded(cr, {b.x + 8, b.y + 8, b.w / 2 - 10, b.h - 16}, 2, rgb(220, 240, 250, 0.35));
        fillRounded(cr, {b.cx() + 2, b.y + 8, b.w / 2 - 10, b.h - 16}, 2, rgb(220, 240, 250, 0.35));
        line(cr, b.cx(), b.y + 8, b.cx(), b.bottom() - 8, l.trim, 4);
        fillCircle(cr, b.cx() - 8, b.cy(), 4, l.trim);
        fillCircle(cr, b.cx() + 8, b.cy(), 4, l.trim);
    }
    // The top board comes last to cover the upper edge of the case and the doors, and it overhangs
    // the box by 2 at the sides and above.
    solid(cr, {b.x - 2, b.y - 2, b.w + 4, 12}, l.trim, 2);
}

}  // namespace assetgen::furniture
