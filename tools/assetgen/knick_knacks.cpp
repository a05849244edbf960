/*
 * Paints 28 small props with cairo and lists them by silhouette. The painters work in a square of
 * 100 by 100 design units with y running down, and know nothing of size or place: drawObject sets
 * up the transform and the round line ends before it calls one through its table entry. A painter
 * fills or strokes one part after another, so the order of calls decides what hides what. Clips,
 * rotations and fill rules stay in cairo's state, so a painter that sets one also undoes it.
 */
#include "knick_knacks.h"

#include <cmath>

#include "shape_kit.h"

namespace assetgen {

namespace {

using namespace kit;

// ---- round ---------------------------------------------------------------------

void ball(cairo_t* cr, const ObjectColours& c) {
    circle(cr, 50, 52, 38);
    finish(cr, c.main, c);
    // The band runs from x 10 to 90, but at y 40 the ball reaches only from about 14 to 86. The
    // circle is laid down again as a clip to cut the band's ends at the ball's edge.
    cairo_save(cr);
    circle(cr, 50, 52, 38);
    cairo_clip(cr);
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 40, 56, 60, 56, 90, 40);
    stroke(cr, c.second, 12);
    cairo_restore(cr);
}

void plate(cairo_t* cr, const ObjectColours& c) {
    circle(cr, 50, 50, 42);
    finish(cr, c.main, c);
    circle(cr, 50, 50, 28);
    finish(cr, shade(c.main, 1.15), c);
    circle(cr, 50, 50, 36);
    stroke(cr, c.second, 3);
}

void button(cairo_t* cr, const ObjectColours& c) {
    circle(cr, 50, 50, 34);
    finish(cr, c.main, c);
    circle(cr, 50, 50, 26);
    stroke(cr, shade(c.main, 0.8), 3);
    // The list's element type is deduced from the first pair alone and the bare pairs are
    // converted to it, so the first has to stay spelled out.
    for (auto [x, y] : {std::pair{42.0, 42.0}, {58.0, 42.0}, {42.0, 58.0}, {58.0, 58.0}}) {
        circle(cr, x, y, 4);
        finish(cr, c.ink, c);
    }
}

void yarn(cairo_t* cr, const ObjectColours& c) {
    circle(cr, 48, 54, 34);
    finish(cr, c.main, c);
    // Whole steps are exact in a double, so k takes all five values from -2 to 2. The first strand
    // starts at (14, 50), the last at (30, 18).
    for (double k = -2; k <= 2; ++k) {
        cairo_move_to(cr, 22 + k * 4, 34 - k * 8);
        cairo_curve_to(cr, 40, 50 + k * 8, 56, 66 + k * 6, 72 + k * 3, 80 - k * 4);
        stroke(cr, shade(c.main, 0.75), 2.5);
    }
    cairo_move_to(cr, 80, 58);
    cairo_curve_to(cr, 92, 70, 84, 84, 94, 92);
    stroke(cr, c.main, 3);
}

void donut(cairo_t* cr, const ObjectColours& c) {
    circle(cr, 50, 52, 38);
    circle(cr, 50, 52, 12);
    // Under the even-odd rule the inner circle becomes a hole whichever way round it is drawn. The
    // rule stays on for the icing, which repeats that circle to leave the same hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    finish(cr, own(c, rgb(215, 165, 100)), c);
    cairo_move_to(cr, 16, 48);
    cairo_curve_to(cr, 24, 18, 76, 18, 84, 48);
    cairo_curve_to(cr, 76, 44, 70, 54, 62, 48);
    cairo_curve_to(cr, 56, 40, 44, 40, 38, 48);
    cairo_curve_to(cr, 30, 54, 24, 44, 16, 48);
    cairo_close_path(cr);
    circle(cr, 50, 52, 12);
    finish(cr, c.main, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void orange(cairo_t* cr, const ObjectColours& c) {
    circle(cr, 50, 56, 36);
    finish(cr, c.main, c);
    for (auto [x, y] : {std::pair{36.0, 44.0}, {60.0, 50.0}, {44.0, 70.0}, {64.0, 72.0}}) {
        circle(cr, x, y, 2);
        finish(cr, shade(c.main, 0.8), c);
    }
    cairo_move_to(cr, 52, 22);
    cairo_curve_to(cr, 62, 8, 80, 10, 84, 16);
    cairo_curve_to(cr, 74, 26, 60, 26, 52, 22);
    finish(cr, c.second, c);
}

// ---- long -----------------------------------------------------------------------

void brush(cairo_t* cr, const ObjectColours& c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // With the origin at the centre and the axes turned 45 degrees anticlockwise, the parts lie
    // end to end along x: handle up to 8, metal to 22, bristles to 48.
    cairo_rotate(cr, -M_PI / 4);
    box(cr, -44, -5, 52, 10, 5);
    finish(cr, c.main, c);
    box(cr, 8, -8, 14, 16, 2);
    finish(cr, own(c, rgb(190, 190, 200)), c);
    cairo_move_to(cr, 22, -8);
    cairo_curve_to(cr, 36, -10, 46, -4, 48, 0);
    cairo_curve_to(cr, 46, 4, 36, 10, 22, 8);
    cairo_close_path(cr);
    finish(cr, c.second, c);
    cairo_restore(cr);
}

void fork(cairo_t* cr, const ObjectColours& c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, M_PI / 5);
    box(cr, -5, 0, 10, 46, 5);
    finish(cr, c.main, c);
    box(cr, -14, -18, 28, 20, 6);
    finish(cr, c.main, c);
    for (double x : {-12.0, -4.5, 3.0, 10.0}) {
        box(cr, x, -44, 4, 30, 2);
        finish(cr, c.main, c);
    }
    cairo_restore(cr);
}

void ruler(cairo_t* cr, const ObjectColours& c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -M_PI / 6);
    box(cr, -46, -10, 92, 20, 2);
    finish(cr, c.main, c);
    // Eleven marks from x -40 to 40 leave a margin of 6 at both ends. Even marks are 11 units long
    // and odd ones 7, so both ends get a long one.
    for (int i = 0; i < 11; ++i) {
        const double x = -40 + i * 8;
        cairo_move_to(cr, x, -10);
        cairo_line_to(cr, x, i % 2 ? -3 : 1);
        stroke(cr, c.ink, 1.5);
    }
    cairo_restore(cr);
}

void feather(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 16, 90);
    cairo_curve_to(cr, 20, 50, 50, 14, 86, 8);
    cairo_curve_to(cr, 84, 44, 54, 76, 20, 84);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    cairo_move_to(cr, 10, 96);
    cairo_curve_to(cr, 34, 62, 56, 36, 84, 10);
    stroke(cr, c.second, 3);
    for (double t : {0.3, 0.5, 0.7}) {
        cairo_move_to(cr, 20 + 60 * t, 84 - 70 * t);
        cairo_line_to(cr, 34 + 60 * t, 82 - 62 * t);
        stroke(cr, shade(c.main, 0.8), 2);
    }
}

void comb(cairo_t* cr, const ObjectColours& c) {
    box(cr, 8, 30, 84, 16, 4);
    finish(cr, c.main, c);
    for (double x = 12; x < 90; x += 7) {
        box(cr, x, 40, 4, 30, 2);
        finish(cr, c.main, c);
    }
}

void twig(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 10, 90);
    cairo_curve_to(cr, 30, 70, 50, 50, 88, 12);
    // This move begins a new sub-path without painting the stem yet, so that one stroke paints
    // stem and branches as a single piece.
    cairo_move_to(cr, 44, 56);
    cairo_curve_to(cr, 40, 40, 30, 30, 26, 20);
    cairo_move_to(cr, 62, 38);
    cairo_curve_to(cr, 72, 40, 82, 44, 92, 52);
    stroke(cr, c.main, 7);
    ellipse(cr, 26, 18, 7, 5);
    finish(cr, c.second, c);
    ellipse(cr, 92, 54, 7, 5);
    finish(cr, c.second, c);
}

// ---- tall -----------------------------------------------------------------------

void jar(cairo_t* cr, const ObjectColours& c) {
    box(cr, 22, 26, 56, 66, 10);
    finish(cr, c.main, c);
    box(cr, 26, 10, 48, 18, 3);
    finish(cr, c.second, c);
    box(cr, 30, 46, 40, 24, 2);
    finish(cr, own(c, rgb(245, 235, 210)), c);
}

void vase(cairo_t* cr, const ObjectColours& c) {
    // The right side runs down and the left side back up with the same numbers mirrored about x
    // 50, such as 80 against 20, so a change to one side needs its mirror image.
    cairo_move_to(cr, 38, 8);
    cairo_line_to(cr, 62, 8);
    cairo_curve_to(cr, 60, 24, 84, 40, 80, 64);
    cairo_curve_to(cr, 78, 84, 64, 92, 50, 92);
    cairo_curve_to(cr, 36, 92, 22, 84, 20, 64);
    cairo_curve_to(cr, 16, 40, 40, 24, 38, 8);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    cairo_move_to(cr, 24, 58);
    cairo_curve_to(cr, 40, 66, 60, 66, 76, 58);
    stroke(cr, c.second, 5);
}

void tin(cairo_t* cr, const ObjectColours& c) {
    box(cr, 26, 14, 48, 76, 4);
    finish(cr, c.main, c);
    box(cr, 26, 36, 48, 30, 1);
    finish(cr, c.second, c);
    for (double y : {20.0, 84.0}) {
        // The ribs stop two units inside the tin's sides, leaving room for the round line ends,
        // which add one unit at this width.
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, 72, y);
        stroke(cr, shade(c.main, 0.75), 2);
    }
}

void pawn(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {30, 90, 70, 90, 64, 78, 36, 78});
    finish(cr, c.main, c);
    cairo_move_to(cr, 40, 78);
    cairo_curve_to(cr, 42, 60, 44, 50, 46, 40);
    cairo_line_to(cr, 54, 40);
    cairo_curve_to(cr, 56, 50, 58, 60, 60, 78);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    // The collar covers y 38 to 44 and so hides the stem's top edge at 40; the head reaches down
    // to 39 and overlaps the collar in turn.
    box(cr, 36, 38, 28, 6, 3);
    finish(cr, c.main, c);
    circle(cr, 50, 26, 13);
    finish(cr, c.main, c);
}

void spool(cairo_t* cr, const ObjectColours& c) {
    box(cr, 30, 22, 40, 56, 2);
    finish(cr, c.main, c);
    // Seven turns of thread start at y 28 to 70 and slope down by 3. The end discs come afterwards
    // because they overlap the thread block by two units at top and bottom.
    for (double y = 28; y < 76; y += 7) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 70, y + 3);
        stroke(cr, shade(c.main, 0.8), 2);
    }
    box(cr, 22, 12, 56, 12, 3);
    finish(cr, own(c, rgb(200, 160, 110)), c);
    box(cr, 22, 76, 56, 12, 3);
    finish(cr, own(c, rgb(200, 160, 110)), c);
}

void tumbler(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {24, 12, 76, 12, 68, 90, 32, 90});
    finish(cr, mix(c.main, rgb(255, 255, 255), 0.35), c);
    // At y 46 the sloping glass wall is at about x 27.5, so the contents start at 28 and taper to
    // the same base corners.
    poly(cr, {28, 46, 72, 46, 68, 90, 32, 90});
    finish(cr, c.main, c);
    cairo_move_to(cr, 34, 20);
    cairo_line_to(cr, 38, 80);
    stroke(cr, own(c, rgb(255, 255, 255, 0.7)), 3);
}

// ---- wide -----------------------------------------------------------------------

void parcel(cairo_t* cr, const ObjectColours& c) {
    box(cr, 10, 30, 80, 56, 3);
    finish(cr, c.main, c);
    box(cr, 44, 30, 12, 56, 1);
    finish(cr, c.second, c);
    box(cr, 10, 52, 80, 12, 1);
    finish(cr, c.second, c);
    ellipse(cr, 40, 24, 10, 7);
    finish(cr, c.second, c);
    ellipse(cr, 60, 24, 10, 7);
    finish(cr, c.second, c);
}

void loaf(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 8, 76);
    cairo_curve_to(cr, 4, 40, 30, 30, 50, 30);
    cairo_curve_to(cr, 70, 30, 96, 40, 92, 76);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    for (double x : {30.0, 50.0, 70.0}) {
        cairo_move_to(cr, x - 6, 44);
        cairo_line_to(cr, x + 6, 54);
        stroke(cr, shade(c.main, 1.3), 4);
    }
}

void toyCar(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {6, 70, 8, 52, 28, 48, 38, 32, 68, 32, 80, 48, 94, 52, 94, 70});
    finish(cr, c.main, c);
    poly(cr, {42, 37, 52, 37, 52, 48, 34, 48});
    finish(cr, own(c, rgb(200, 225, 240)), c);
    poly(cr, {57, 37, 66, 37, 74, 48, 57, 48});
    finish(cr, own(c, rgb(200, 225, 240)), c);
    for (double x : {26.0, 74.0}) {
        circle(cr, x, 72, 11);
        finish(cr, c.ink, c);
        circle(cr, x, 72, 4);
        finish(cr, c.second, c);
    }
}

void bow(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {50, 50, 10, 24, 6, 76});
    finish(cr, c.main, c);
    poly(cr, {50, 50, 90, 24, 94, 76});
    finish(cr, c.main, c);
    poly(cr, {46, 54, 34, 92, 44, 88});
    finish(cr, c.second, c);
    poly(cr, {54, 54, 66, 92, 56, 88});
    finish(cr, c.second, c);
    // Painted last, because its radius of 10 has to cover the point where the loops meet and the
    // inner ends of the tails.
    circle(cr, 50, 50, 10);
    finish(cr, shade(c.main, 0.85), c);
}

void bowl(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 6, 44);
    cairo_line_to(cr, 94, 44);
    cairo_curve_to(cr, 92, 70, 74, 84, 50, 84);
    cairo_curve_to(cr, 26, 84, 8, 70, 6, 44);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    // The opening's half width of 44 matches the rim line from 6 to 94, so the two must change
    // together.
    ellipse(cr, 50, 44, 44, 8);
    finish(cr, shade(c.main, 0.75), c);
    box(cr, 36, 82, 28, 8, 3);
    finish(cr, c.main, c);
    cairo_move_to(cr, 14, 58);
    cairo_line_to(cr, 86, 58);
    stroke(cr, c.second, 4);
}

void slipper(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 8, 70);
    cairo_curve_to(cr, 8, 56, 20, 52, 40, 52);
    cairo_line_to(cr, 80, 54);
    cairo_curve_to(cr, 96, 56, 96, 76, 82, 78);
    cairo_line_to(cr, 16, 80);
    cairo_curve_to(cr, 10, 80, 8, 76, 8, 70);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    cairo_move_to(cr, 10, 66);
    cairo_curve_to(cr, 20, 40, 44, 38, 52, 54);
    cairo_close_path(cr);
    finish(cr, c.second, c);
}

// ---- spiky ----------------------------------------------------------------------

void pinwheel(cairo_t* cr, const ObjectColours& c) {
    box(cr, 47, 50, 6, 46, 3);
    finish(cr, own(c, rgb(200, 160, 110)), c);
    for (int i = 0; i < 4; ++i) {
        // Saving inside the loop lets blade i turn by i quarter turns from upright axes. Without
        // the restore, the turns and the shifts to the hub would add up.
        cairo_save(cr);
        cairo_translate(cr, 50, 40);
        cairo_rotate(cr, i * M_PI / 2);
        poly(cr, {0, 0, 0, -34, 30, -30});
        finish(cr, i % 2 ? c.main : c.second, c);
        cairo_restore(cr);
    }
    circle(cr, 50, 40, 4);
    finish(cr, c.ink, c);
}

void shell(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 50, 88);
    cairo_line_to(cr, 8, 44);
    cairo_curve_to(cr, 10, 10, 90, 10, 92, 44);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    for (double x : {20.0, 34.0, 50.0, 66.0, 80.0}) {
        cairo_move_to(cr, 50, 86);
        // Ribs nearer the sides end lower to follow the curved rim: the middle one stops at y 20,
        // the outermost at y 32.
        cairo_line_to(cr, x, 20 + std::abs(x - 50) * 0.4);
        stroke(cr, shade(c.main, 0.78), 2.5);
    }
    poly(cr, {40, 84, 60, 84, 56, 94, 44, 94});
    finish(cr, c.second, c);
}

void snowflake(cairo_t* cr, const ObjectColours& c) {
    // The loop only gathers the path, and one stroke after it paints all six arms together. Arm i
    // points at i times 60 degrees; its two twigs leave at radius 26 and lean 0.8 radians, about
    // 46 degrees, to either side.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double ex = 50 + 40 * std::cos(a), ey = 50 + 40 * std::sin(a);
        cairo_move_to(cr, 50, 50);
        cairo_line_to(cr, ex, ey);
        const double mx = 50 + 26 * std::cos(a), my = 50 + 26 * std::sin(a);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + 12 * std::cos(a + side * 0.8), my + 12 * std::sin(a + side * 0.8));
        }
    }
    stroke(cr, c.main, 6);
    circle(cr, 50, 50, 8);
    finish(cr, c.second, c);
}

void pineCone(cairo_t* cr, const ObjectColours& c) {
    ellipse(cr, 50, 54, 26, 38);
    finish(cr, c.main, c);
    // The row step must stay odd, because the parity of y staggers the scales. Row 26 is even and
    // starts at x 32, row 37 is odd and starts at 38, half of the 12 units between scales.
    for (double y = 26; y < 90; y += 11) {
        for (double x = 32 + (int(y) % 2) * 6; x < 70; x += 12) {
            cairo_move_to(cr, x - 5, y);
            cairo_curve_to(cr, x - 3, y + 6, x + 3, y + 6, x + 5, y);
            stroke(cr, shade(c.main, 0.7), 2.5);
        }
    }
    poly(cr, {46, 18, 54, 18, 50, 8});
    finish(cr, c.second, c);
}

}  // namespace

const std::vector<ObjectShape>& knickKnacks() {
    using enum Silhouette;
    // Built once, on the first call, and kept until the program ends, so the addresses that
    // shapesLike collects from it stay valid. A look-alike is picked by its index among the
    // entries of one silhouette, so adding or reordering entries changes which thing a given pick
    // lands on.
    static const std::vector<ObjectShape> things = {
        {"ball", ball, Round},
        {"plate", plate, Round},
        {"button", button, Round},
        {"yarn", yarn, Round},
        {"donut", donut, Round},
        {"orange", orange, Round},
        {"brush", brush, Long},
        {"fork", fork, Long},
        {"ruler", ruler, Long},
        {"feather", feather, Long},
        {"comb", comb, Long},
        {"twig", twig, Long},
        {"jar", jar, Tall},
        {"vase", vase, Tall},
        {"tin", tin, Tall},
        {"pawn", pawn, Tall},
        {"spool", spool, Tall},
        {"tumbler", tumbler, Tall},
        {"parcel", parcel, Wide},
        {"loaf", loaf, Wide},
        {"toy car", toyCar, Wide},
        {"bow", bow, Wide},
        {"bowl", bowl, Wide},
        {"slipper", slipper, Wide},
        {"pinwheel", pinwheel, Spiky},
        {"shell", shell, Spiky},
        {"snowflake", snowflake, Spiky},
        {"pine cone", pineCone, Spiky},
    };
    return things;
}

}  // namespace assetgen
