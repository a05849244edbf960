/*
 * Draws the objects of the hidden-object levels with cairo and holds the table that finds them by
 * name. drawObject is the way in: it maps a square of 100 by 100 design units onto the target box,
 * then calls the shape's painter, which fills and strokes its parts from back to front. An
 * ObjectColours value, made by outlinedColours or sceneColours, goes with the call and settles how
 * the same painter looks in its two settings. Painters keep no state of their own, but they share
 * cairo's path, fill rule and transform, so what they change there they set back.
 */
#include "object_shapes.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shape_kit.h"

namespace assetgen {

namespace {

using namespace kit;

void key(cairo_t* cr, const ObjectColours& c) {
    // The even-odd rule turns the inner circle into the hole of the key's ring. The shaft is
    // filled separately under the normal rule: it starts at x 46, inside the ring's edge at 48,
    // and in one even-odd path that overlap would be cut out.
    circle(cr, 28, 50, 20);
    circle(cr, 28, 50, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    finish(cr, c.main, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    poly(cr,
         {46, 44, 92, 44, 92, 58, 84, 58, 84, 68, 76, 68, 76, 58, 68, 58, 68, 66, 60, 66, 60, 56, 46, 56});
    finish(cr, c.main, c);
}

void mug(cairo_t* cr, const ObjectColours& c) {
    // The handle is the right half of a circle. It comes before the body, which then hides the
    // inner side of its ends.
    rimmedStroke(cr, c, c.main, 6, [cr] { cairo_arc(cr, 72, 52, 14, -M_PI / 2, M_PI / 2); });
    poly(cr, {18, 26, 74, 26, 70, 84, 22, 84});
    finish(cr, c.main, c);
    box(cr, 22, 40, 48, 10, 2);
    finish(cr, c.second, c);
}

// Named apart from the kit's star(), which a painter called star would hide in this namespace. The
// inner star's 18 stays just under the outer one's 19, so it fits inside.
void starShape(cairo_t* cr, const ObjectColours& c) {
    star(cr, 50, 54, 44, 19, 5);
    finish(cr, c.main, c);
    star(cr, 50, 54, 18, 8, 5);
    finish(cr, c.second, c);
}

void bell(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 50, 12);
    cairo_curve_to(cr, 24, 14, 26, 50, 22, 66);
    cairo_line_to(cr, 12, 76);
    cairo_line_to(cr, 88, 76);
    cairo_line_to(cr, 78, 66);
    cairo_curve_to(cr, 74, 50, 76, 14, 50, 12);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    circle(cr, 50, 84, 8);
    finish(cr, c.second, c);
    circle(cr, 50, 10, 5);
    finish(cr, c.second, c);
}

void umbrella(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 50, 52);
    cairo_line_to(cr, 50, 82);
    cairo_arc_negative(cr, 42, 82, 8, 0, M_PI);
    stroke(cr, c.ink, 5);
    cairo_move_to(cr, 6, 52);
    cairo_curve_to(cr, 8, 10, 92, 10, 94, 52);
    // Four scallops, 22 units wide, run back from x 94 to 6. They meet at 72, 50 and 28, so the
    // pole meets the middle tip.
    cairo_curve_to(cr, 86, 44, 76, 44, 72, 52);
    cairo_curve_to(cr, 66, 44, 56, 44, 50, 52);
    cairo_curve_to(cr, 44, 44, 34, 44, 28, 52);
    cairo_curve_to(cr, 24, 44, 14, 44, 6, 52);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    cairo_move_to(cr, 50, 18);
    cairo_curve_to(cr, 40, 30, 38, 40, 39, 48);
    cairo_move_to(cr, 50, 18);
    cairo_curve_to(cr, 60, 30, 62, 40, 61, 48);
    stroke(cr, c.second, 3);
}

void heart(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 50, 88);
    cairo_curve_to(cr, 10, 60, 4, 34, 18, 20);
    cairo_curve_to(cr, 30, 8, 46, 14, 50, 28);
    cairo_curve_to(cr, 54, 14, 70, 8, 82, 20);
    cairo_curve_to(cr, 96, 34, 90, 60, 50, 88);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    // The glint is asked for at 0.6 alpha, so it has to follow the body that shows through it.
    ellipse(cr, 30, 32, 7, 5);
    setColour(cr, own(c, rgb(255, 255, 255, 0.6)));
    cairo_fill(cr);
}

void apple(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 50, 30);
    cairo_curve_to(cr, 20, 14, 4, 44, 16, 70);
    cairo_curve_to(cr, 26, 92, 42, 90, 50, 84);
    cairo_curve_to(cr, 58, 90, 74, 92, 84, 70);
    cairo_curve_to(cr, 96, 44, 80, 14, 50, 30);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    cairo_move_to(cr, 50, 30);
    cairo_curve_to(cr, 50, 20, 52, 14, 56, 8);
    stroke(cr, c.ink, 4);
    cairo_move_to(cr, 54, 20);
    cairo_curve_to(cr, 62, 6, 78, 8, 82, 12);
    cairo_curve_to(cr, 74, 22, 62, 24, 54, 20);
    finish(cr, c.second, c);
}

void fish(cairo_t* cr, const ObjectColours& c) {
    // The tail goes first so that the body, which reaches x 76, covers its point at 70.
    poly(cr, {70, 50, 94, 30, 94, 70});
    finish(cr, c.second, c);
    cairo_move_to(cr, 6, 50);
    cairo_curve_to(cr, 24, 20, 60, 20, 76, 50);
    cairo_curve_to(cr, 60, 80, 24, 80, 6, 50);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    circle(cr, 24, 46, 4);
    setColour(cr, c.ink);
    cairo_fill(cr);
    cairo_move_to(cr, 40, 34);
    cairo_curve_to(cr, 48, 44, 48, 56, 40, 66);
    stroke(cr, c.ink, 2.5);
}

void leaf(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 14, 86);
    cairo_curve_to(cr, 10, 40, 40, 10, 90, 10);
    cairo_curve_to(cr, 90, 60, 60, 90, 14, 86);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    cairo_move_to(cr, 8, 92);
    cairo_curve_to(cr, 40, 60, 60, 40, 80, 20);
    stroke(cr, c.second, 3.5);
}

void mushroom(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {38, 50, 62, 50, 66, 90, 34, 90});
    finish(cr, own(c, rgb(245, 235, 215)), c);
    cairo_move_to(cr, 6, 54);
    cairo_curve_to(cr, 6, 8, 94, 8, 94, 54);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    for (auto [x, y, r] : {std::array{30.0, 34.0, 7.0}, {56.0, 24.0, 6.0}, {72.0, 42.0, 6.0}}) {
        circle(cr, x, y, r);
        setColour(cr, own(c, rgb(255, 255, 255)));
        cairo_fill(cr);
    }
}

void candle(cairo_t* cr, const ObjectColours& c) {
    box(cr, 34, 36, 32, 54, 3);
    finish(cr, c.main, c);
    cairo_move_to(cr, 50, 8);
    cairo_curve_to(cr, 62, 20, 60, 30, 50, 32);
    cairo_curve_to(cr, 40, 30, 38, 20, 50, 8);
    finish(cr, own(c, rgb(255, 190, 40)), c);
    line(cr, 50, 32, 50, 36, c.ink, 3);
    cairo_move_to(cr, 34, 44);
    cairo_curve_to(cr, 38, 54, 42, 44, 46, 50);
    stroke(cr, c.second, 3);
    ellipse(cr, 50, 90, 26, 6);
    finish(cr, c.second, c);
}

void topHat(cairo_t* cr, const ObjectColours& c) {
    // The brim comes before the crown, whose lower edge at y 80 crosses the brim's middle and
    // leaves its front half showing.
    ellipse(cr, 50, 80, 44, 10);
    finish(cr, c.main, c);
    poly(cr, {24, 80, 28, 14, 72, 14, 76, 80});
    finish(cr, c.main, c);
    box(cr, 26, 60, 48, 12, 1);
    finish(cr, c.second, c);
}

void boot(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 26, 8);
    cairo_line_to(cr, 58, 8);
    cairo_line_to(cr, 58, 56);
    cairo_curve_to(cr, 80, 58, 94, 66, 94, 80);
    cairo_line_to(cr, 94, 88);
    cairo_line_to(cr, 22, 88);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    box(cr, 22, 80, 72, 8, 2);
    finish(cr, c.second, c);
    box(cr, 24, 8, 36, 10, 2);
    finish(cr, c.second, c);
}

void glasses(cairo_t* cr, const ObjectColours& c) {
    for (double x : {26.0, 74.0}) {
        circle(cr, x, 54, 20);
        setColour(cr, mix(c.second, own(c, rgb(255, 255, 255)), 0.5));
        // A plain cairo_fill would clear the path; preserving it lets the stroke draw the frame
        // round the very same circle.
        cairo_fill_preserve(cr);
        stroke(cr, c.main, 7);
    }
    cairo_move_to(cr, 44, 50);
    cairo_curve_to(cr, 48, 42, 52, 42, 56, 50);
    stroke(cr, c.main, 6);
    line(cr, 7, 48, 2, 30, c.main, 5);
    line(cr, 93, 48, 98, 30, c.main, 5);
}

void scissors(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {46, 52, 90, 10, 54, 58});
    finish(cr, own(c, rgb(200, 205, 215)), c);
    poly(cr, {46, 46, 92, 84, 54, 40});
    finish(cr, own(c, rgb(200, 205, 215)), c);
    for (double y : {30.0, 70.0}) {
        circle(cr, 24, y, 14);
        circle(cr, 24, y, 7);
        // Set and reset on both turns, so that only the ring is filled by the even-odd rule, which
        // makes its inner circle the finger hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        finish(cr, c.main, c);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    line(cr, 34, 38, 48, 48, c.main, 7);
    line(cr, 34, 62, 48, 52, c.main, 7);
}

void alarmClock(cairo_t* cr, const ObjectColours& c) {
    // Legs and bells come first because the case, with a radius of 36, hides their inner parts:
    // the legs start about 33 units from its centre.
    line(cr, 30, 80, 22, 92, c.ink, 5);
    line(cr, 70, 80, 78, 92, c.ink, 5);
    circle(cr, 22, 22, 12);
    finish(cr, c.second, c);
    circle(cr, 78, 22, 12);
    finish(cr, c.second, c);
    circle(cr, 50, 54, 36);
    finish(cr, c.main, c);
    circle(cr, 50, 54, 27);
    finish(cr, own(c, rgb(250, 248, 240)), c);
    line(cr, 50, 54, 50, 34, c.ink, 4);
    line(cr, 50, 54, 64, 60, c.ink, 4);
}

void book(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {20, 14, 80, 14, 80, 86, 20, 86});
    finish(cr, c.main, c);
    box(cr, 20, 14, 12, 72, 2);
    finish(cr, shade(c.main, 0.7), c);
    box(cr, 42, 30, 30, 14, 2);
    finish(cr, c.second, c);
    poly(cr, {80, 82, 86, 78, 86, 18, 80, 14});
    finish(cr, own(c, rgb(250, 245, 230)), c);
}

void bottle(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 42, 8);
    cairo_line_to(cr, 58, 8);
    cairo_line_to(cr, 58, 32);
    cairo_curve_to(cr, 74, 38, 76, 46, 76, 56);
    cairo_line_to(cr, 76, 88);
    cairo_line_to(cr, 24, 88);
    cairo_line_to(cr, 24, 56);
    cairo_curve_to(cr, 24, 46, 26, 38, 42, 32);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    box(cr, 28, 56, 44, 20, 2);
    finish(cr, c.second, c);
    box(cr, 40, 4, 20, 8, 2);
    finish(cr, own(c, rgb(150, 100, 60)), c);
}

void crown(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {10, 80, 6, 26, 30, 50, 50, 16, 70, 50, 94, 26, 90, 80});
    finish(cr, c.main, c);
    box(cr, 10, 70, 80, 14, 2);
    finish(cr, shade(c.main, 0.8), c);
    for (double x : {30.0, 50.0, 70.0}) {
        circle(cr, x, 77, 4.5);
        finish(cr, c.second, c);
    }
    // These are the three outer points of the crown's outline above, so a ball moves only if both
    // lists are changed.
    for (auto [x, y] : {std::pair{6.0, 26.0}, {50.0, 16.0}, {94.0, 26.0}}) {
        circle(cr, x, y, 5);
        finish(cr, c.second, c);
    }
}

void moon(cairo_t* cr, const ObjectColours& c) {
    // The outer arc runs from 63 to 297 degrees by way of the left side. The second arc has to go
    // backwards to hollow out the crescent; cairo_arc would bulge to the right instead. Cairo
    // joins the arcs with a short straight line near (68, 14) and (61, 12).
    cairo_arc(cr, 50, 50, 40, M_PI * 0.35, M_PI * 1.65);
    cairo_arc_negative(cr, 66, 42, 30, M_PI * 1.45, M_PI * 0.62);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    star(cr, 78, 76, 10, 4, 5);
    finish(cr, c.second, c);
}

void anchor(cairo_t* cr, const ObjectColours& c) {
    rimmedStroke(cr, c, c.main, 5, [cr] { circle(cr, 50, 16, 9); });
    // Shank, crossbar and arms are three sub-paths of one stroke, so they join as one piece. The
    // shank starts at y 25, where the ring of radius 9 round y 16 ends.
    rimmedStroke(cr, c, c.main, 8, [cr] {
        cairo_move_to(cr, 50, 25);
        cairo_line_to(cr, 50, 86);
        cairo_move_to(cr, 30, 38);
        cairo_line_to(cr, 70, 38);
        cairo_move_to(cr, 12, 56);
        cairo_curve_to(cr, 16, 80, 34, 88, 50, 88);
        cairo_curve_to(cr, 66, 88, 84, 80, 88, 56);
    });
    poly(cr, {4, 62, 12, 48, 20, 62});
    finish(cr, c.main, c);
    poly(cr, {80, 62, 88, 48, 96, 62});
    finish(cr, c.main, c);
}

void balloon(cairo_t* cr, const ObjectColours& c) {
    // The string starts at y 68, above the balloon's lowest point at 72, so its top is hidden.
    cairo_move_to(cr, 50, 68);
    cairo_curve_to(cr, 40, 78, 60, 86, 48, 98);
    stroke(cr, c.ink, 2.5);
    ellipse(cr, 50, 38, 30, 34);
    finish(cr, c.main, c);
    poly(cr, {44, 76, 56, 76, 50, 68});
    finish(cr, c.main, c);
    ellipse(cr, 38, 26, 6, 9);
    setColour(cr, own(c, rgb(255, 255, 255, 0.6)));
    cairo_fill(cr);
}

void pencil(cairo_t* cr, const ObjectColours& c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -M_PI / 4);
    box(cr, -30, -10, 56, 20, 1);
    finish(cr, c.main, c);
    box(cr, -42, -10, 14, 20, 3);
    finish(cr, own(c, rgb(240, 150, 160)), c);
    poly(cr, {26, -10, 46, 0, 26, 10});
    finish(cr, own(c, rgb(240, 210, 160)), c);
    // The lead has to fit the wooden cone, which narrows from 10 to 0 between x 26 and 46. At x 39
    // its half height is 10 * 7 / 20 = 3.5, the value used here.
    poly(cr, {39, -3.5, 46, 0, 39, 3.5});
    finish(cr, c.ink, c);
    line(cr, -28, 0, 24, 0, c.second, 3);
    cairo_restore(cr);
}

void envelope(cairo_t* cr, const ObjectColours& c) {
    box(cr, 8, 24, 84, 56, 3);
    finish(cr, c.main, c);
    poly(cr, {8, 26, 50, 58, 92, 26});
    finish(cr, shade(c.main, 0.85), c);
    circle(cr, 50, 56, 8);
    finish(cr, c.second, c);
}

void flower(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 50, 56);
    cairo_line_to(cr, 50, 96);
    stroke(cr, own(c, rgb(60, 140, 60)), 5);
    // Petals of radius 14 sit 20 units from the middle, so neighbours are also 20 apart and
    // overlap by 8. They hide the stem's top, and the centre disc hides their inner edges.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        ellipse(cr, 50 + 20 * std::cos(a), 36 + 20 * std::sin(a), 14, 14);
        finish(cr, c.main, c);
    }
    circle(cr, 50, 36, 12);
    finish(cr, c.second, c);
}

void teapot(cairo_t* cr, const ObjectColours& c) {
    // The spout begins at (76, 50), inside the body's ellipse, so the body painted later hides the
    // joint.
    rimmedStroke(cr, c, c.main, 5, [cr] {
        cairo_move_to(cr, 76, 50);
        cairo_curve_to(cr, 94, 44, 96, 30, 92, 24);
    });
    rimmedStroke(cr, c, c.main, 5, [cr] { cairo_arc(cr, 18, 56, 12, M_PI / 2, 3 * M_PI / 2); });
    ellipse(cr, 50, 60, 32, 26);
    finish(cr, c.main, c);
    ellipse(cr, 50, 36, 18, 6);
    finish(cr, c.second, c);
    circle(cr, 50, 28, 5);
    finish(cr, c.second, c);
}

void bulb(cairo_t* cr, const ObjectColours& c) {
    cairo_move_to(cr, 38, 66);
    cairo_curve_to(cr, 36, 54, 18, 46, 18, 34);
    cairo_curve_to(cr, 18, 14, 34, 6, 50, 6);
    cairo_curve_to(cr, 66, 6, 82, 14, 82, 34);
    cairo_curve_to(cr, 82, 46, 64, 54, 62, 66);
    cairo_close_path(cr);
    finish(cr, c.main, c);
    box(cr, 36, 66, 28, 20, 3);
    finish(cr, own(c, rgb(170, 170, 180)), c);
    line(cr, 38, 74, 62, 74, c.ink, 2);
    line(cr, 38, 80, 62, 80, c.ink, 2);
    cairo_move_to(cr, 42, 56);
    cairo_curve_to(cr, 42, 40, 58, 40, 58, 56);
    stroke(cr, c.second, 3);
}

void spoon(cairo_t* cr, const ObjectColours& c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, M_PI / 5);
    box(cr, -5, -6, 10, 50, 5);
    finish(cr, c.main, c);
    ellipse(cr, 0, -26, 16, 22);
    finish(cr, c.main, c);
    ellipse(cr, -4, -30, 5, 9);
    setColour(cr, own(c, rgb(255, 255, 255, 0.6)));
    cairo_fill(cr);
    cairo_restore(cr);
}

void butterfly(cairo_t* cr, const ObjectColours& c) {
    // side mirrors both wings about x 50. The lower pair stops 3 units short of the middle on
    // either side, a gap the body, painted afterwards, is wide enough to close.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 50 + side * 22, 32, 22, 20);
        finish(cr, c.main, c);
        ellipse(cr, 50 + side * 18, 66, 15, 16);
        finish(cr, c.second, c);
    }
    ellipse(cr, 50, 50, 5, 30);
    finish(cr, c.ink, c);
    line(cr, 50, 22, 40, 8, c.ink, 2.5);
    line(cr, 50, 22, 60, 8, c.ink, 2.5);
}

void gem(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {26, 22, 74, 22, 94, 42, 50, 90, 6, 42});
    finish(cr, c.main, c);
    // The facets reuse corners of the outline above, so moving a corner means changing it in each
    // polygon that has it.
    poly(cr, {6, 42, 94, 42, 74, 22, 26, 22});
    finish(cr, shade(c.main, 1.3), c);
    poly(cr, {34, 42, 50, 90, 66, 42});
    finish(cr, shade(c.main, 0.8), c);
}

void house(cairo_t* cr, const ObjectColours& c) {
    box(cr, 18, 46, 64, 44, 1);
    finish(cr, c.second, c);
    poly(cr, {8, 50, 50, 12, 92, 50});
    finish(cr, c.main, c);
    box(cr, 42, 62, 16, 28, 1);
    finish(cr, c.main, c);
    box(cr, 24, 56, 12, 12, 1);
    finish(cr, own(c, rgb(190, 225, 250)), c);
    box(cr, 64, 56, 12, 12, 1);
    finish(cr, own(c, rgb(190, 225, 250)), c);
}

void lollipop(cairo_t* cr, const ObjectColours& c) {
    box(cr, 46, 52, 8, 44, 3);
    finish(cr, own(c, rgb(245, 240, 230)), c);
    circle(cr, 50, 34, 28);
    finish(cr, c.main, c);
    cairo_move_to(cr, 50, 34);
    // The spiral makes two and a half turns of short straight lines. Its radius grows to 15.6 *
    // 1.6, about 25, and half the line width adds 2, so it stays inside the sweet's radius of 28.
    for (double a = 0; a < 5 * M_PI; a += 0.2) {
        const double r = a * 1.6;
        cairo_line_to(cr, 50 + r * std::cos(a), 34 + r * std::sin(a));
    }
    stroke(cr, c.second, 4);
}

void magnifier(cairo_t* cr, const ObjectColours& c) {
    rimmedStroke(cr, c, c.main, 10, [cr] {
        cairo_move_to(cr, 60, 60);
        cairo_line_to(cr, 88, 88);
    });
    // Glass and rim use the same circle; the rim's stroke covers radius 25 to 31 and so hides the
    // glass's edge.
    circle(cr, 38, 38, 28);
    setColour(cr, own(c, rgb(210, 235, 250, 0.9)));
    cairo_fill(cr);
    rimmedStroke(cr, c, c.second, 6, [cr] { circle(cr, 38, 38, 28); });
}

void sailboat(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {52, 10, 52, 66, 88, 66});
    finish(cr, c.second, c);
    poly(cr, {46, 18, 46, 66, 16, 66});
    finish(cr, own(c, rgb(250, 250, 245)), c);
    poly(cr, {6, 70, 94, 70, 80, 90, 20, 90});
    finish(cr, c.main, c);
}

void iceCream(cairo_t* cr, const ObjectColours& c) {
    poly(cr, {28, 46, 72, 46, 50, 96});
    finish(cr, own(c, rgb(225, 170, 95)), c);
    line(cr, 36, 56, 62, 70, c.ink, 1.5);
    line(cr, 64, 56, 40, 74, c.ink, 1.5);
    circle(cr, 38, 40, 15);
    finish(cr, c.main, c);
    circle(cr, 62, 40, 15);
    finish(cr, c.second, c);
    circle(cr, 50, 22, 15);
    finish(cr, c.main, c);
}

void cherries(cairo_t* cr, const ObjectColours& c) {
    // Both stems end at (62, 10), where the leaf is attached as well, and the fruits painted over
    // them hide their lower ends.
    cairo_move_to(cr, 30, 66);
    cairo_curve_to(cr, 36, 40, 50, 20, 62, 10);
    cairo_move_to(cr, 72, 70);
    cairo_curve_to(cr, 70, 44, 66, 24, 62, 10);
    stroke(cr, own(c, rgb(70, 120, 40)), 4);
    circle(cr, 28, 72, 18);
    finish(cr, c.main, c);
    circle(cr, 72, 74, 18);
    finish(cr, c.main, c);
    cairo_move_to(cr, 62, 10);
    cairo_curve_to(cr, 72, 4, 86, 8, 90, 16);
    cairo_curve_to(cr, 80, 22, 68, 20, 62, 10);
    finish(cr, c.second, c);
}

}  // namespace

const std::vector<ObjectShape>& objectShapes() {
    using enum Silhouette;
    // Built on the first call and never copied, because levelPlan keeps pointers into it and tells
    // ornaments from hidden shapes by address. The order counts too: a seeded shuffle starts from
    // it, so moving an entry changes the levels. Enough shapes must remain beside a theme's
    // ornaments, as levelPlan indexes the rest without a check.
    static const std::vector<ObjectShape> shapes = {
        {"key", key, Long},
        {"mug", mug, Tall},
        {"star", starShape, Spiky},
        {"bell", bell, Tall},
        {"umbrella", umbrella, Long},
        {"heart", heart, Round},
        {"apple", apple, Round},
        {"fish", fish, Wide},
        {"leaf", leaf, Spiky},
        {"mushroom", mushroom, Tall},
        {"candle", candle, Tall},
        {"top hat", topHat, Tall},
        {"boot", boot, Tall},
        {"glasses", glasses, Wide},
        {"scissors", scissors, Long},
        {"alarm clock", alarmClock, Round},
        {"book", book, Wide},
        {"bottle", bottle, Tall},
        {"crown", crown, Wide},
        {"moon", moon, Round},
        {"anchor", anchor, Long},
        {"balloon", balloon, Round},
        {"pencil", pencil, Long},
        {"envelope", envelope, Wide},
        {"flower", flower, Spiky},
        {"teapot", teapot, Wide},
        {"light bulb", bulb, Tall},
        {"spoon", spoon, Long},
        {"butterfly", butterfly, Spiky},
        {"gem", gem, Spiky},
        {"house", house, Wide},
        {"lollipop", lollipop, Round},
        {"magnifier", magnifier, Long},
        {"sailboat", sailboat, Wide},
        {"ice cream", iceCream, Tall},
        {"cherries", cherries, Round},
    };
    return shapes;
}

// Only the two colours are set; ink, tint and the outline switch keep the struct's defaults.
ObjectColours outlinedColours(Colour main, Colour second) {
    ObjectColours c;
    c.main = main;
    c.second = second;
    return c;
}

// Switches the outline off and derives the ink from darkened versions of both colours, so that
// dark details suit the object. The main colour is also recorded as the tint, at 0.35.
ObjectColours sceneColours(Colour main, Colour second) {
    ObjectColours c;
    c.main = main;
    c.second = second;
    c.ink = mix(shade(main, 0.45), shade(second, 0.45), 0.3);
    c.outlined = false;
    c.tint = main;
    c.tintAmount = 0.35;
    return c;
}

const ObjectShape& objectShape(const char* name) {
    for (const auto& shape : objectShapes()) {
        // The string_view makes this compare the characters and not the two addresses. A name that
        // is not in the table throws below, so a misspelt ornament stops the level's plan.
        if (std::string_view(shape.name) == name) {
            return shape;
        }
    }
    throw std::out_of_range(std::string("no object shape ") + name);
}

void drawObject(cairo_t* cr, const ObjectShape& shape, const ObjectColours& colours, Box target,
                double degrees) {
    // The shorter side decides the scale, so the drawing keeps its proportions: a target of 50 by
    // 64 gives 0.5 and a centred square of 50. Cairo applies the last transform first, so a point
    // is moved to put (50, 50) at the origin, scaled, turned, and only then carried to the
    // target's centre. Line widths scale along with it.
    const double s = std::min(target.w, target.h) / 100.0;
    cairo_save(cr);
    cairo_translate(cr, target.cx(), target.cy());
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -50, -50);
    // Set here once because the painters rely on round joins and ends without asking for them; the
    // restore gives the caller back its own settings.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shape.paint(cr, colours);
    cairo_restore(cr);
}

}  // namespace assetgen
