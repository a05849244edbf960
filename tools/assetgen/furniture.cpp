#include "furniture.h"

#include <array>
#include <cmath>
#include <iterator>
#include <random>

namespace assetgen {

namespace {

const Colour kWhite = rgb(255, 255, 255);
const Colour kGlass = rgb(200, 230, 245, 0.85);
const Colour kSteel = rgb(185, 190, 200);
const Colour kDark = rgb(60, 45, 40);

// A filled shape with a darker rim, the basic stroke of every painter.
void solid(cairo_t* cr, Box b, Colour c, double radius = 3) {
    roundedRect(cr, b, radius);
    fillAndOutline(cr, c, shade(c, 0.6), 2);
}

void solidEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
    ellipsePath(cr, cx, cy, rx, ry);
    fillAndOutline(cr, c, shade(c, 0.6), 2);
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (Point p : points) {
        (first ? cairo_move_to : cairo_line_to)(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void solidPolygon(cairo_t* cr, std::initializer_list<Point> points, Colour c) {
    polygon(cr, points);
    fillAndOutline(cr, c, shade(c, 0.6), 2);
}

void quadPath(cairo_t* cr, const ItemFrame& f) {
    polygon(cr, {f.quad[0], f.quad[1], f.quad[2], f.quad[3]});
}

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A soft glow, for lamps.
void glow(cairo_t* cr, double cx, double cy, double r, Colour c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Books standing on a shelf, in random colours and heights.
void bookRow(cairo_t* cr, Box shelf, unsigned seed, Colour tint) {
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    const Colour colours[] = {rgb(170, 50, 45), rgb(40, 90, 150), rgb(60, 130, 70), rgb(215, 170, 60),
                              rgb(120, 70, 130), tint};
    double x = shelf.x + 3;
    while (x < shelf.right() - 8) {
        const double w = std::min(shelf.right() - 3 - x, shelf.w * 0.04 + u(rng) * shelf.w * 0.05 + 4);
        const double h = shelf.h * (0.65 + u(rng) * 0.3);
        solid(cr, {x, shelf.bottom() - h, w, h}, colours[size_t(u(rng) * 6) % 6], 1);
        x += w + (u(rng) < 0.15 ? shelf.w * 0.05 : 1);
    }
}

void legs(cairo_t* cr, double x0, double x1, double top, double h, double w, Colour c) {
    solid(cr, {x0, top, w, h}, c, 1);
    solid(cr, {x1 - w, top, w, h}, c, 1);
}

void pot(cairo_t* cr, Box b, Colour c) {
    solidPolygon(cr, {{b.x, b.y}, {b.right(), b.y}, {b.right() - b.w * 0.15, b.bottom()}, {b.x + b.w * 0.15, b.bottom()}}, c);
    solid(cr, {b.x - 2, b.y, b.w + 4, b.h * 0.18}, shade(c, 0.85), 2);
}

// ---- walls, floors and rugs --------------------------------------------------

void wall(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    cairo_save(cr);
    quadPath(cr, f);
    cairo_clip(cr);
    fillRoundedGradient(cr, b, 0, shade(l.main, 1.08), shade(l.main, 0.92));
    switch (l.style) {
    case 1:  // striped paper
        for (double x = b.x; x < b.right(); x += 56) {
            cairo_rectangle(cr, x, b.y, 24, b.h);
            setColour(cr, mix(l.main, l.trim, 0.45));
            cairo_fill(cr);
            line(cr, x + 40, b.y, x + 40, b.bottom(), mix(l.main, l.accent, 0.5), 2);
        }
        break;
    case 2:  // a paper of little diamonds and dots
        for (double y = b.y + 20; y < b.bottom(); y += 48) {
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
            strokeRounded(cr, {x, rail + 20, 70, b.bottom() - rail - 40}, 4, shade(l.trim, 0.75), 3);
        }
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
                    cairo_rectangle(cr, b.x + col * 64 - (row % 2) * 0, b.y + row * 40, 64, 40);
                }
            }
        }
        setColour(cr, l.trim);
        cairo_fill(cr);
        break;
    case 3:  // herringbone parquet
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
    fillRoundedGradient(cr, {b.x, b.y, b.w, 24}, 0, rgb(0, 0, 0, 0.2), rgb(0, 0, 0, 0));
    cairo_restore(cr);
}

void rug(cairo_t* cr, const ItemFrame& f, const Look& l) {
    Point q[4] = {f.quad[0], f.quad[1], f.quad[2], f.quad[3]};
    const bool flat = q[0].x == q[1].x;  // a plain rectangle: give it some perspective
    if (flat) {
        const double in = f.box.w * 0.08;
        q[0].x += in;
        q[3].x -= in;
    }
    polygon(cr, {q[0], q[1], q[2], q[3]});
    fillAndOutline(cr, l.main, shade(l.main, 0.55), 3);
    auto ring = [&](double t) {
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
            const Point a = lerp(r[0], r[3], t), b = lerp(r[1], r[2], t);
            line(cr, a.x, a.y, b.x, b.y, l.accent, 6);
        }
        break;
    case 2: {  // a medallion
        const auto m = ring(0.55);
        polygon(cr, {lerp(m[0], m[1], 0.5), lerp(m[1], m[2], 0.5), lerp(m[2], m[3], 0.5), lerp(m[3], m[0], 0.5)});
        fillAndOutline(cr, l.accent, l.trim, 3);
        break;
    }
    case 3:  // nested borders
        for (double t : {0.3, 0.5, 0.7}) {
            const auto m = ring(t);
            polygon(cr, {m[0], m[1], m[2], m[3]});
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
        const Point p = lerp(q[1], q[2], t);
        line(cr, p.x, p.y, p.x, p.y + 5, shade(l.trim, 0.9), 2);
    }
}

// ---- living room -----------------------------------------------------------------

void sofa(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double legH = b.h * 0.08;
    const Box body = {b.x, b.y, b.w, b.h - legH};
    switch (l.style) {
    case 2: {  // low modern sofa on metal legs
        legs(cr, b.x + 30, b.right() - 30, body.bottom() - 2, legH + 2, 8, kDark);
        solid(cr, {body.x + 16, body.y + body.h * 0.25, body.w - 32, body.h * 0.45}, shade(l.main, 0.9), 6);
        solid(cr, {body.x, body.y + body.h * 0.45, 26, body.h * 0.55}, l.main, 4);
        solid(cr, {body.right() - 26, body.y + body.h * 0.45, 26, body.h * 0.55}, l.main, 4);
        solid(cr, {body.x + 20, body.y + body.h * 0.62, body.w - 40, body.h * 0.38}, l.main, 4);
        for (int i = 0; i < 2; ++i) {
            solid(cr, {body.x + 26 + i * (body.w - 52) / 2, body.y + body.h * 0.55, (body.w - 52) / 2, body.h * 0.14}, shade(l.main, 1.1), 4);
        }
        solid(cr, {body.x + body.w * 0.2, body.y + body.h * 0.3, body.w * 0.12, body.h * 0.22}, l.accent, 6);
        break;
    }
    case 3: {  // chesterfield: tall arms and a buttoned back
        legs(cr, b.x + 20, b.right() - 20, body.bottom() - 2, legH + 2, 14, l.trim);
        solid(cr, {body.x + 20, body.y, body.w - 40, body.h * 0.6}, l.main, 14);
        for (double y = body.y + 16; y < body.y + body.h * 0.55; y += 22) {
            for (double x = body.x + 40; x < body.right() - 40; x += 34) {
                fillCircle(cr, x + (int((y - body.y) / 22) % 2) * 17, y, 3, shade(l.main, 0.6));
            }
        }
        solid(cr, {body.x + 30, body.y + body.h * 0.55, body.w - 60, body.h * 0.45}, shade(l.main, 0.95), 8);
        solid(cr, {body.x, body.y + body.h * 0.3, 50, body.h * 0.7}, l.main, 20);
        solid(cr, {body.right() - 50, body.y + body.h * 0.3, 50, body.h * 0.7}, l.main, 20);
        break;
    }
    default: {  // classic sofa: rolled arms, three cushions, wooden feet
        legs(cr, b.x + 24, b.right() - 24, body.bottom() - 2, legH + 2, 12, l.trim);
        solid(cr, {body.x + 24, body.y + body.h * 0.08, body.w - 48, body.h * 0.6}, shade(l.main, 0.92), 18);
        const double seatW = (body.w - 96) / 3;
        for (int i = 0; i < 3; ++i) {
            solid(cr, {body.x + 48 + i * seatW, body.y + body.h * 0.16, seatW, body.h * 0.42}, l.main, 12);
            solid(cr, {body.x + 48 + i * seatW, body.y + body.h * 0.56, seatW, body.h * 0.2}, shade(l.main, 1.08), 8);
        }
        solid(cr, {body.x + 30, body.y + body.h * 0.72, body.w - 60, body.h * 0.28}, shade(l.main, 0.85), 6);
        solid(cr, {body.x, body.y + body.h * 0.38, 52, body.h * 0.62}, l.main, 24);
        solid(cr, {body.right() - 52, body.y + body.h * 0.38, 52, body.h * 0.62}, l.main, 24);
        solid(cr, {body.x + 60, body.y + body.h * 0.3, body.w * 0.12, body.h * 0.24}, l.accent, 8);
        solid(cr, {body.right() - 60 - body.w * 0.12, body.y + body.h * 0.3, body.w * 0.12, body.h * 0.24}, l.accent, 8);
        break;
    }
    }
}

void coffeeTable(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
    case 2:  // round glass top on a pedestal
        solidPolygon(cr, {{b.cx() - 14, b.y + b.h * 0.45}, {b.cx() + 14, b.y + b.h * 0.45}, {b.cx() + 30, b.bottom()}, {b.cx() - 30, b.bottom()}}, l.trim);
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
        line(cr, b.cx(), cy, b.cx(), b.bottom() - 20, l.trim, 3);
        fillCircle(cr, b.cx(), b.bottom() - 18, 9, l.trim);
        solidEllipse(cr, cx, cy, r * 0.48, r * 0.48, kWhite);
        break;
    default:
        solidEllipse(cr, cx, cy, r, r, l.main);
        solidEllipse(cr, cx, cy, r * 0.82, r * 0.82, kWhite);
        break;
    }
    const double face = l.style == 3 ? r * 0.42 : r * 0.75;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        line(cr, cx + std::cos(a) * face * 0.85, cy + std::sin(a) * face * 0.85, cx + std::cos(a) * face,
             cy + std::sin(a) * face, kDark, i % 3 ? 1.5 : 3);
    }
    line(cr, cx, cy, cx, cy - face * 0.7, kDark, 3);
    line(cr, cx, cy, cx + face * 0.5, cy + face * 0.1, l.accent, 3);
    fillCircle(cr, cx, cy, 3, kDark);
}

void picture(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    if (l.style == 3) {  // three small frames
        const double w = (b.w - 20) / 3;
        for (int i = 0; i < 3; ++i) {
            const Box fr = {b.x + i * (w + 10), b.y + (i == 1 ? 0 : b.h * 0.15), w, b.h * (i == 1 ? 1.0 : 0.7)};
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
        fillCircle(cr, in.x + in.w * 0.35, in.y + in.h * 0.45, in.h * 0.3, l.accent);
        fillRounded(cr, in.part(0.55, 0.15, 0.3, 0.6), 0, l.main);
        fillRounded(cr, in.part(0.1, 0.7, 0.8, 0.1), 0, shade(l.main, 0.5));
        return;
    }
    // A landscape: sky, sun, hills.
    fillRoundedGradient(cr, in, 0, rgb(140, 195, 235), rgb(220, 235, 245));
    fillCircle(cr, in.x + in.w * 0.75, in.y + in.h * 0.3, in.h * 0.12, rgb(250, 210, 80));
    cairo_save(cr);
    cairo_rectangle(cr, in.x, in.y, in.w, in.h);
    cairo_clip(cr);
    solidEllipse(cr, in.x + in.w * 0.3, in.bottom(), in.w * 0.45, in.h * 0.45, l.main);
    solidEllipse(cr, in.x + in.w * 0.8, in.bottom(), in.w * 0.4, in.h * 0.3, shade(l.main, 0.8));
    cairo_restore(cr);
}

void ceilingLamp(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double cx = b.cx();
    const double shadeTop = b.y + b.h * 0.45;
    line(cr, cx, b.y, cx, shadeTop, kDark, 3);
    solid(cr, {cx - 16, b.y, 32, 8}, l.trim, 2);
    glow(cr, cx, b.bottom() - b.h * 0.12, b.w * 0.5, rgb(255, 230, 150));
    switch (l.style) {
    case 2:  // a cone
        solidPolygon(cr, {{cx - 10, shadeTop}, {cx + 10, shadeTop}, {b.right() - 4, b.bottom() - 16}, {b.x + 4, b.bottom() - 16}}, l.main);
        break;
    case 3:  // a globe
        solidEllipse(cr, cx, shadeTop + b.w * 0.4, b.w * 0.42, b.w * 0.42, mix(l.main, kWhite, 0.4));
        break;
    default:  // a dome
        cairo_move_to(cr, b.x + 4, b.bottom() - 20);
        cairo_curve_to(cr, b.x + 4, shadeTop - 10, b.right() - 4, shadeTop - 10, b.right() - 4, b.bottom() - 20);
        cairo_close_path(cr);
        fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
        break;
    }
    fillCircle(cr, cx, b.bottom() - 14, 9, rgb(255, 245, 200));
}

void plant(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box potBox = {b.x + b.w * 0.22, b.bottom() - b.h * 0.22, b.w * 0.56, b.h * 0.22};
    const double cx = b.cx(), top = b.y + 4, base = potBox.y;
    const Colour green = l.main;
    switch (l.style) {
    case 2:  // a cactus
        solid(cr, {cx - b.w * 0.14, top + b.h * 0.1, b.w * 0.28, base - top - b.h * 0.1}, green, b.w * 0.14);
        solid(cr, {b.x + b.w * 0.12, top + b.h * 0.3, b.w * 0.16, b.h * 0.25}, green, b.w * 0.08);
        solid(cr, {b.x + b.w * 0.12, top + b.h * 0.48, b.w * 0.3, b.h * 0.07}, green, 4);
        solid(cr, {b.right() - b.w * 0.28, top + b.h * 0.22, b.w * 0.16, b.h * 0.22}, green, b.w * 0.08);
        solid(cr, {b.cx(), top + b.h * 0.38, b.w * 0.3, b.h * 0.07}, green, 4);
        fillCircle(cr, cx, top + b.h * 0.1, 7, l.accent);
        break;
    case 3:  // a palm with long fronds
        line(cr, cx, base, cx, top + b.h * 0.3, rgb(130, 95, 60), 7);
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI * (0.1 + 0.8 * i / 6.0);
            const double ex = cx - std::cos(a) * b.w * 0.5, ey = top + b.h * 0.3 - std::sin(a) * b.h * 0.25 + b.h * 0.12;
            cairo_move_to(cr, cx, top + b.h * 0.3);
            cairo_curve_to(cr, (cx + ex) / 2, top, ex, ey - 20, ex, ey);
            cairo_curve_to(cr, ex, ey - 6, (cx + ex) / 2, top + 14, cx, top + b.h * 0.3 + 6);
            fillAndOutline(cr, i % 2 ? green : shade(green, 1.2), shade(green, 0.6), 2);
        }
        break;
    default: {  // a leafy bush
        line(cr, cx, base, cx, top + b.h * 0.2, rgb(90, 110, 50), 5);
        std::minstd_rand rng(7);
        std::uniform_real_distribution<double> u(0, 1);
        for (int i = 0; i < 16; ++i) {
            const double y = top + b.h * 0.08 + u(rng) * (base - top - b.h * 0.12);
            const double side = i % 2 ? 1 : -1;
            const double len = b.w * (0.22 + u(rng) * 0.2);
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            cairo_rotate(cr, side * (0.4 + u(rng) * 0.6));
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, side * len / 2, 0, len / 2, 0, 2 * M_PI);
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
    const int shelves = std::max(2, int(b.h / 95));
    const double inner = (b.h - 24) / shelves;
    for (int s = 0; s < shelves; ++s) {
        const Box shelf = {b.x + 10, b.y + 12 + s * inner, b.w - 20, inner - 10};
        fillRounded(cr, shelf, 1, shade(l.main, 0.55));
        if (l.style == 2 && s % 2 == 1) {  // modern: vases between fewer books
            solid(cr, {shelf.x + shelf.w * 0.2, shelf.bottom() - shelf.h * 0.7, shelf.w * 0.18, shelf.h * 0.7}, l.accent, 8);
            bookRow(cr, {shelf.x + shelf.w * 0.55, shelf.y, shelf.w * 0.45, shelf.h}, unsigned(s + 11), l.accent);
        } else {
            bookRow(cr, shelf, unsigned(s * 7 + l.style), l.accent);
        }
        fillRounded(cr, {b.x + 6, shelf.bottom(), b.w - 12, 8}, 1, shade(l.main, 1.1));
    }
    if (l.style == 3) {  // glass doors
        fillRounded(cr, {b.x + 8, b.y + 8, b.w / 2 - 10, b.h - 16}, 2, rgb(220, 240, 250, 0.35));
        fillRounded(cr, {b.cx() + 2, b.y + 8, b.w / 2 - 10, b.h - 16}, 2, rgb(220, 240, 250, 0.35));
        line(cr, b.cx(), b.y + 8, b.cx(), b.bottom() - 8, l.trim, 4);
        fillCircle(cr, b.cx() - 8, b.cy(), 4, l.trim);
        fillCircle(cr, b.cx() + 8, b.cy(), 4, l.trim);
    }
    solid(cr, {b.x - 2, b.y - 2, b.w + 4, 12}, l.trim, 2);
}

// ---- kitchen ---------------------------------------------------------------------

void cornice(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
    case 1:  // a wooden beam on brackets
        solid(cr, {b.x, b.y + b.h * 0.2, b.w, b.h * 0.5}, l.main, 2);
        for (double x = b.x + 60; x < b.right() - 40; x += 180) {
            solidPolygon(cr, {{x, b.y + b.h * 0.7}, {x + 30, b.y + b.h * 0.7}, {x + 30, b.bottom()}}, shade(l.main, 0.8));
        }
        for (double x = b.x + 20; x < b.right(); x += 50) {
            line(cr, x, b.y + b.h * 0.3, x + 30, b.y + b.h * 0.3, shade(l.main, 0.8), 1.5);
        }
        break;
    case 2:  // a painted tile frieze
        solid(cr, b, l.main, 2);
        for (double x = b.x + 8; x < b.right() - 30; x += 36) {
            fillRounded(cr, {x, b.y + 10, 30, b.h - 20}, 3, int((x - b.x) / 36) % 2 ? l.trim : l.accent);
            fillCircle(cr, x + 15, b.cy(), 6, kWhite);
        }
        break;
    case 3:  // a rail of little lights
        solid(cr, {b.x, b.y, b.w, b.h * 0.3}, l.main, 2);
        for (double x = b.x + 30; x < b.right(); x += 60) {
            line(cr, x, b.y + b.h * 0.3, x, b.y + b.h * 0.55, kDark, 2);
            glow(cr, x, b.y + b.h * 0.7, 24, rgb(255, 230, 150));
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

void fridge(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double r = l.style == 2 ? 30 : 8;
    solid(cr, b, l.main, r);
    fillRounded(cr, {b.x + 6, b.y + 6, b.w * 0.25, b.h - 12}, r, shade(l.main, 1.12));
    if (l.style == 3) {  // side by side with a water dispenser
        line(cr, b.cx(), b.y + 6, b.cx(), b.bottom() - 6, shade(l.main, 0.6), 3);
        solid(cr, {b.cx() - 24, b.y + 22, 12, b.h * 0.35}, l.trim, 4);
        solid(cr, {b.cx() + 12, b.y + 22, 12, b.h * 0.35}, l.trim, 4);
        solid(cr, {b.x + 20, b.y + b.h * 0.2, b.w * 0.3, b.h * 0.18}, shade(l.main, 0.7), 4);
    } else {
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
    legs(cr, b.x + 10, b.right() - 10, b.bottom() - 2, 2, 14, kDark);
}

void cabinetDoors(cairo_t* cr, Box b, int doors, const Look& l) {
    const double w = b.w / doors;
    for (int d = 0; d < doors; ++d) {
        const Box door = {b.x + d * w + 3, b.y + 3, w - 6, b.h - 6};
        solid(cr, door, l.main, 3);
        if (l.style == 2) {
            fillRounded(cr, door.inset(10), 2, kGlass);
            line(cr, door.x + 14, door.y + 14, door.x + 30, door.y + 40, kWhite, 3);
        } else {
            strokeRounded(cr, door.inset(8), 3, shade(l.main, 0.7), 2);
        }
        const double hx = d % 2 ? door.x + 12 : door.right() - 12;
        solid(cr, {hx - 3, door.cy() - 12, 6, 24}, l.trim, 3);
    }
}

void wallCabinets(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    if (l.style == 3) {  // open shelves with jars
        for (int s = 0; s < 2; ++s) {
            const double y = b.y + b.h * (0.45 + 0.5 * s);
            solid(cr, {b.x, y, b.w, 10}, l.main, 2);
            for (double x = b.x + 14; x < b.right() - 30; x += 46) {
                const double h = 26 + std::fmod(x * 7, 14);
                solid(cr, {x, y - h, 28, h}, int(x / 46) % 2 ? mix(l.accent, kWhite, 0.4) : kGlass, 5);
                solid(cr, {x + 2, y - h - 6, 24, 7}, l.trim, 2);
            }
        }
        return;
    }
    solid(cr, {b.x, b.y, b.w, b.h}, shade(l.main, 0.8), 2);
    cabinetDoors(cr, b.inset(3), 6, l);
}

void counter(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box base = {b.x, b.y + b.h * 0.16, b.w, b.h * 0.78};
    solid(cr, base, shade(l.main, 0.8), 2);
    cabinetDoors(cr, base.inset(3), l.style == 3 ? 4 : 6, l);
    if (l.style == 3) {  // drawers across the top
        for (int i = 0; i < 4; ++i) {
            solid(cr, {base.x + 6 + i * base.w / 4, base.y + 6, base.w / 4 - 12, 22}, shade(l.main, 1.1), 3);
        }
    }
    fillRounded(cr, {b.x, b.bottom() - b.h * 0.06, b.w, b.h * 0.06}, 0, kDark);  // plinth
    solid(cr, {b.x - 4, b.y + b.h * 0.08, b.w + 8, b.h * 0.1}, l.accent, 2);      // worktop
    // Sink and hob on the worktop.
    solid(cr, {b.x + b.w * 0.15, b.y + b.h * 0.1, b.w * 0.18, 6}, kSteel, 2);
    cairo_move_to(cr, b.x + b.w * 0.22, b.y + b.h * 0.1);
    cairo_curve_to(cr, b.x + b.w * 0.22, b.y - 24, b.x + b.w * 0.28, b.y - 24, b.x + b.w * 0.28, b.y);
    setColour(cr, kSteel);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        solidEllipse(cr, b.x + b.w * (0.5 + 0.09 * i), b.y + b.h * 0.11, 22, 5, kDark);
    }
}

void splashback(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    fillRounded(cr, b, 0, shade(l.main, 0.8));
    switch (l.style) {
    case 2:  // a mosaic
        for (double y = b.y; y < b.bottom(); y += 18) {
            for (double x = b.x; x < b.right(); x += 18) {
                const int k = int(x * 13 + y * 7) % 3;
                fillRounded(cr, {x + 1, y + 1, 16, 16}, 2, k == 0 ? l.main : (k == 1 ? l.trim : l.accent));
            }
        }
        break;
    case 3:  // patterned squares
        for (double y = b.y; y < b.bottom(); y += 44) {
            for (double x = b.x; x < b.right(); x += 44) {
                fillRounded(cr, {x + 1, y + 1, 42, 42}, 1, l.main);
                polygon(cr, {{x + 22, y + 4}, {x + 40, y + 22}, {x + 22, y + 40}, {x + 4, y + 22}});
                setColour(cr, l.accent);
                cairo_fill(cr);
                fillCircle(cr, x + 22, y + 22, 6, l.trim);
            }
        }
        break;
    default:  // white brick tiles
        for (int row = 0; row * 22 < b.h; ++row) {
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
            fillRounded(cr, {x + 4, b.bottom() - 12 - h * 0.55, 28, h * 0.5}, 4, int(x / 54) % 2 ? l.accent : l.trim);
            solid(cr, {x + 2, b.bottom() - 18 - h, 32, 8}, l.main, 2);
        }
        break;
    case 3:  // herbs in pots on a ledge
        solid(cr, {b.x, b.bottom() - 10, b.w, 10}, l.main, 2);
        for (double x = b.x + 20; x < b.right() - 40; x += 70) {
            for (int k = 0; k < 5; ++k) {
                fillEllipse(cr, x + 20 + (k - 2) * 7, b.y + 14 + (k % 2) * 8, 9, 14, shade(l.accent, 0.8 + 0.1 * k));
            }
            pot(cr, {x, b.bottom() - 10 - b.h * 0.4, 40, b.h * 0.4}, l.trim);
        }
        break;
    default: {  // a steel rail with hanging utensils
        solid(cr, {b.x, b.y + 4, b.w, 8}, kSteel, 4);
        int k = 0;
        for (double x = b.x + 30; x < b.right() - 20; x += 56, ++k) {
            line(cr, x, b.y + 10, x, b.y + 22, kDark, 2);
            switch (k % 3) {
            case 0:
                line(cr, x, b.y + 22, x, b.bottom() - 14, l.trim, 4);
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

void cookerHood(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
    case 2:  // glass and steel
        solid(cr, {b.cx() - b.w * 0.15, b.y, b.w * 0.3, b.h * 0.6}, l.main, 2);
        solidPolygon(cr, {{b.x, b.bottom() - 30}, {b.right(), b.bottom() - 50}, {b.right(), b.bottom() - 40}, {b.x, b.bottom() - 20}}, kGlass);
        solid(cr, {b.x + 10, b.bottom() - 18, b.w - 20, 16}, l.main, 3);
        break;
    case 3:  // a copper dome
        solid(cr, {b.cx() - b.w * 0.12, b.y, b.w * 0.24, b.h * 0.4}, l.main, 2);
        cairo_move_to(cr, b.x, b.bottom() - 10);
        cairo_curve_to(cr, b.x + 10, b.y + b.h * 0.35, b.right() - 10, b.y + b.h * 0.35, b.right(), b.bottom() - 10);
        cairo_close_path(cr);
        fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
        solid(cr, {b.x - 2, b.bottom() - 14, b.w + 4, 12}, shade(l.main, 0.8), 3);
        break;
    default:  // a steel chimney hood
        solid(cr, {b.cx() - b.w * 0.18, b.y, b.w * 0.36, b.h * 0.55}, l.main, 2);
        solidPolygon(cr, {{b.cx() - b.w * 0.22, b.y + b.h * 0.55}, {b.cx() + b.w * 0.22, b.y + b.h * 0.55}, {b.right(), b.bottom() - 16}, {b.x, b.bottom() - 16}}, l.main);
        solid(cr, {b.x, b.bottom() - 18, b.w, 16}, shade(l.main, 0.85), 2);
        break;
    }
    for (int i = 0; i < 2; ++i) {
        fillCircle(cr, b.x + b.w * (0.35 + 0.3 * i), b.bottom() - 10, 3, l.accent);
    }
}

void pendantLights(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    for (int i = 0; i < 3; ++i) {
        const double cx = b.x + b.w * (0.17 + 0.33 * i);
        const double drop = b.h * (i == 1 ? 0.55 : 0.42);
        line(cr, cx, b.y, cx, b.y + drop, kDark, 2.5);
        const Box lamp = {cx - b.w * 0.13, b.y + drop, b.w * 0.26, b.h * 0.3};
        glow(cr, cx, lamp.bottom(), b.w * 0.18, rgb(255, 230, 150));
        switch (l.style) {
        case 2:
            solidEllipse(cr, cx, lamp.cy() + 6, lamp.w * 0.4, lamp.w * 0.4, mix(l.main, kWhite, 0.5));
            break;
        case 3:
            solidPolygon(cr, {{cx - 6, lamp.y}, {cx + 6, lamp.y}, {lamp.right(), lamp.bottom()}, {lamp.x, lamp.bottom()}}, l.main);
            for (int k = 1; k < 4; ++k) {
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

void chair(cairo_t* cr, Box b, const Look& l, bool stool) {
    if (stool) {
        legs(cr, b.x + 6, b.right() - 6, b.y + b.h * 0.2, b.h * 0.8, 6, l.trim);
        solid(cr, {b.x + 8, b.y + b.h * 0.6, b.w - 16, 5}, l.trim, 2);
        solidEllipse(cr, b.cx(), b.y + b.h * 0.2, b.w * 0.5, 9, l.accent);
        return;
    }
    solid(cr, {b.x + 6, b.y, b.w - 12, b.h * 0.55}, l.accent, 6);
    legs(cr, b.x + 4, b.right() - 4, b.y + b.h * 0.55, b.h * 0.45, 7, l.trim);
    solid(cr, {b.x, b.y + b.h * 0.5, b.w, 10}, shade(l.accent, 0.8), 3);
}

void diningTable(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double chairW = b.w * 0.14;
    const bool stools = l.style != 1;
    chair(cr, {b.x, b.y + b.h * 0.25, chairW, b.h * 0.75}, l, stools);
    chair(cr, {b.right() - chairW, b.y + b.h * 0.25, chairW, b.h * 0.75}, l, stools);
    const Box t = {b.x + chairW * 0.7, b.y + b.h * 0.35, b.w - chairW * 1.4, b.h * 0.65};
    switch (l.style) {
    case 2:  // a round white table on a pedestal
        solidPolygon(cr, {{t.cx() - 12, t.y + 10}, {t.cx() + 12, t.y + 10}, {t.cx() + 50, t.bottom()}, {t.cx() - 50, t.bottom()}}, l.trim);
        solidEllipse(cr, t.cx(), t.y + 8, t.w * 0.45, 18, l.main);
        break;
    case 3:  // a kitchen island
        solid(cr, {t.x + 10, t.y + 14, t.w - 20, t.h - 14}, l.main, 3);
        cabinetDoors(cr, {t.x + 14, t.y + 24, t.w - 28, t.h - 34}, 4, l);
        solid(cr, {t.x - 6, t.y, t.w + 12, 18}, l.trim, 3);
        break;
    default:  // a wooden table
        legs(cr, t.x + 14, t.right() - 14, t.y + 16, t.h - 16, 14, shade(l.main, 0.8));
        solid(cr, {t.x, t.y, t.w, 20}, l.main, 3);
        break;
    }
    // A bowl of fruit in the middle.
    solidEllipse(cr, t.cx(), t.y - 8, 34, 12, kWhite);
    for (int i = -1; i <= 1; ++i) {
        fillCircle(cr, t.cx() + i * 16, t.y - 18, 10, i == 0 ? rgb(230, 150, 40) : rgb(200, 40, 40));
    }
}

// ---- bedroom ---------------------------------------------------------------------

void windowPiece(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box glass = b.inset(14);
    cairo_save(cr);
    if (l.style == 2) {  // arched top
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
        cairo_move_to(cr, glass.x, glass.bottom());
        cairo_line_to(cr, glass.x, glass.y + glass.w / 2);
        cairo_arc(cr, glass.cx(), glass.y + glass.w / 2, glass.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, glass.right(), glass.bottom());
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, glass.x, glass.y, glass.w, glass.h);
    }
    cairo_clip(cr);
    fillRoundedGradient(cr, glass, 0, l.main, mix(l.main, kWhite, 0.7));
    fillEllipse(cr, glass.x + glass.w * 0.3, glass.y + glass.h * 0.3, 30, 12, rgb(255, 255, 255, 0.8));
    fillEllipse(cr, glass.cx(), glass.bottom(), glass.w * 0.7, glass.h * 0.15, rgb(110, 170, 90));
    cairo_restore(cr);
    // Glazing bars.
    line(cr, b.cx(), glass.y, b.cx(), glass.bottom(), l.trim, 8);
    const int bars = l.style == 3 ? 3 : 1;
    for (int k = 1; k <= bars; ++k) {
        const double y = glass.y + glass.h * k / (bars + 1);
        line(cr, glass.x, y, glass.right(), y, l.trim, 8);
    }
    solid(cr, {b.x - 10, b.bottom() - 14, b.w + 20, 14}, shade(l.trim, 0.9), 2);  // sill
    if (l.style == 3) {  // a flower box on the sill
        solid(cr, {b.x + 10, b.bottom() - 40, b.w - 20, 26}, l.accent, 3);
        for (double x = b.x + 24; x < b.right() - 20; x += 26) {
            fillCircle(cr, x, b.bottom() - 44, 9, int(x) % 2 ? rgb(230, 80, 90) : rgb(250, 200, 60));
        }
    }
}

void curtains(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    if (l.style == 3) {  // a roman blind
        for (int k = 0; k < 5; ++k) {
            solid(cr, {b.x + 10, b.y + 20 + k * (b.h * 0.5) / 5, b.w - 20, b.h * 0.12}, k % 2 ? l.main : shade(l.main, 0.92), 6);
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
        if (s == 0) {
            cairo_curve_to(cr, x0 + side * 0.6, b.y + b.h * 0.5, x0 + side * 0.2, b.y + b.h * 0.6, x0 + side * 0.4, b.bottom());
            cairo_line_to(cr, x0, b.bottom());
        } else {
            cairo_line_to(cr, x0 + side, b.bottom());
            cairo_line_to(cr, x0 + side * 0.6, b.bottom());
            cairo_curve_to(cr, x0 + side * 0.8, b.y + b.h * 0.6, x0 + side * 0.4, b.y + b.h * 0.5, x0, b.y + 20);
        }
        cairo_close_path(cr);
        Colour cloth = l.style == 2 ? Colour{l.main.r, l.main.g, l.main.b, 0.75} : l.main;
        fillAndOutline(cr, cloth, shade(l.main, 0.6), 2);
        for (int k = 1; k < 4; ++k) {
            const double x = x0 + side * k / 4;
            line(cr, x, b.y + 26, x + (s == 0 ? -1 : 1) * side * 0.1, b.y + b.h * 0.45, shade(l.main, 0.8), 2);
        }
        fillRounded(cr, {x0 + (s == 0 ? side * 0.2 : side * 0.3), b.y + b.h * 0.55, side * 0.5, 10}, 4, l.accent);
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
        for (double x = b.right(); x > b.x; x -= b.w / 6) {
            cairo_curve_to(cr, x - b.w / 24, b.y + 60, x - b.w / 8, b.y + 60, x - b.w / 6, b.y + 40);
        }
        cairo_close_path(cr);
        fillAndOutline(cr, l.trim, shade(l.trim, 0.6), 2);
    }
}

void wardrobe(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box body = {b.x, b.y + (l.style == 3 ? 26 : 0), b.w, b.h - 16 - (l.style == 3 ? 26 : 0)};
    solid(cr, body, l.main, 4);
    if (l.style == 3) {  // a carved crown on top
        cairo_move_to(cr, b.x, body.y);
        cairo_curve_to(cr, b.x + b.w * 0.3, b.y - 4, b.x + b.w * 0.7, b.y - 4, b.right(), body.y);
        cairo_close_path(cr);
        fillAndOutline(cr, l.trim, shade(l.trim, 0.6), 2);
    }
    const Box doors = body.inset(10);
    for (int d = 0; d < 2; ++d) {
        const Box door = {doors.x + d * doors.w / 2 + 2, doors.y, doors.w / 2 - 4, doors.h};
        solid(cr, door, shade(l.main, 1.05), 3);
        if (l.style == 2) {
            fillRounded(cr, door.inset(10), 2, kGlass);
            line(cr, door.x + 16, door.y + 30, door.x + 40, door.y + 80, kWhite, 4);
        } else {
            strokeRounded(cr, door.part(0.12, 0.06, 0.76, 0.4), 3, shade(l.main, 0.7), 2);
            strokeRounded(cr, door.part(0.12, 0.52, 0.76, 0.42), 3, shade(l.main, 0.7), 2);
        }
        fillCircle(cr, d == 0 ? door.right() - 10 : door.x + 10, door.cy(), 5, l.accent);
    }
    legs(cr, b.x + 8, b.right() - 8, body.bottom() - 2, 18, 14, shade(l.main, 0.7));
}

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
        cairo_save(cr);
        cairo_translate(cr, b.cx(), archY);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.9);
        cairo_restore(cr);
        setColour(cr, l.trim);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (double x = b.x + 60; x < b.right() - 50; x += 40) {
            const double across = std::min(1.0, std::abs(x - b.cx()) / rx);
            const double top = archY - ry * std::sqrt(1 - across * across);
            line(cr, x, std::max(top + 4, b.y + headH * 0.3), x, b.y + headH, l.trim, 4);
        }
        break;
    }
    default:  // a wooden headboard
        solid(cr, {b.x + 14, b.y + headH * 0.15, b.w - 28, headH * 0.85}, l.trim, 8);
        strokeRounded(cr, {b.x + 34, b.y + headH * 0.25, b.w - 68, headH * 0.6}, 6, shade(l.trim, 0.75), 3);
        break;
    }
    // Mattress, pillows, blanket.
    const Box mattress = {b.x + 20, b.y + headH * 0.7, b.w - 40, b.h - headH * 0.7 - 20};
    solid(cr, mattress, kWhite, 10);
    for (int i = 0; i < 2; ++i) {
        solid(cr, {mattress.x + 20 + i * (mattress.w / 2), mattress.y - 24, mattress.w / 2 - 40, 44}, mix(l.main, kWhite, 0.6), 16);
    }
    const Box blanket = {b.x + 6, mattress.y + 34, b.w - 12, mattress.h - 24};
    solid(cr, blanket, l.main, 12);
    fillRounded(cr, {blanket.x, blanket.y, blanket.w, 14}, 6, shade(l.main, 1.2));
    for (double x = blanket.x + 30; x < blanket.right() - 20; x += 60) {
        fillCircle(cr, x, blanket.cy() + 8, 7, l.accent);
    }
    legs(cr, b.x + 12, b.right() - 12, b.bottom() - 22, 22, 14, shade(l.trim, 0.7));
}

void bedsideTable(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box table = {b.x + b.w * 0.1, b.y + b.h * 0.55, b.w * 0.8, b.h * 0.45};
    const double lampX = b.cx();
    switch (l.style) {
    case 2:  // a round side table and a globe lamp
        solid(cr, {table.cx() - 6, table.y + 10, 12, table.h - 10}, l.main, 3);
        solidEllipse(cr, table.cx(), table.bottom() - 4, table.w * 0.3, 6, l.main);
        solidEllipse(cr, table.cx(), table.y + 8, table.w * 0.5, 10, l.main);
        glow(cr, lampX, table.y - b.h * 0.2, b.w * 0.5, rgb(255, 230, 150));
        solidEllipse(cr, lampX, table.y - b.h * 0.2, b.w * 0.22, b.w * 0.22, mix(l.accent, kWhite, 0.5));
        break;
    case 3:  // a low modern table and a tall lamp
        solid(cr, table, l.main, 2);
        fillRounded(cr, {table.x + 8, table.cy(), table.w - 16, 4}, 1, shade(l.main, 0.6));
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
        solidPolygon(cr, {{lampX - b.w * 0.14, b.y + b.h * 0.1}, {lampX + b.w * 0.14, b.y + b.h * 0.1}, {lampX + b.w * 0.3, table.y - b.h * 0.18}, {lampX - b.w * 0.3, table.y - b.h * 0.18}}, l.accent);
        break;
    }
}

void wallShelf(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double y = b.bottom() - 14;
    solid(cr, {b.x, y, b.w, 12}, l.main, 2);
    if (l.style != 3) {
        solidPolygon(cr, {{b.x + 20, y + 12}, {b.x + 34, y + 12}, {b.x + 20, y + 12 + 2}}, l.main);
    }
    switch (l.style) {
    case 2:  // a framed photo and a plant
        solid(cr, {b.x + 10, b.y + 10, b.w * 0.4, y - b.y - 10}, l.trim, 2);
        fillRounded(cr, {b.x + 18, b.y + 18, b.w * 0.4 - 16, y - b.y - 26}, 1, mix(l.accent, kWhite, 0.4));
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
    const double top = b.y + b.h * 0.3;
    // Things on top: a lamp or a mirror.
    if (l.style == 2) {
        solidEllipse(cr, b.cx(), b.y + b.h * 0.16, b.w * 0.3, b.h * 0.15, l.trim);
        solidEllipse(cr, b.cx(), b.y + b.h * 0.16, b.w * 0.24, b.h * 0.12, kGlass);
    } else {
        solid(cr, {b.x + b.w * 0.15, b.y + b.h * 0.1, b.w * 0.18, top - b.y - b.h * 0.1}, l.accent, 6);
        solidPolygon(cr, {{b.x + b.w * 0.6, top}, {b.x + b.w * 0.88, top}, {b.x + b.w * 0.8, b.y + b.h * 0.18}, {b.x + b.w * 0.68, b.y + b.h * 0.18}}, l.trim);
    }
    const Box body = {b.x, top, b.w, b.bottom() - top - 14};
    solid(cr, body, l.main, 3);
    const int drawers = l.style == 3 ? 4 : 3;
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

// ---- dressing room ------------------------------------------------------------

void garment(cairo_t* cr, double cx, double top, double w, double h, Colour c, int kind) {
    cairo_arc(cr, cx, top + 6, 6, M_PI, 2 * M_PI);
    setColour(cr, kDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    line(cr, cx - w * 0.4, top + 16, cx + w * 0.4, top + 16, kDark, 2);
    if (kind == 0) {  // a dress
        solidPolygon(cr, {{cx - w * 0.2, top + 14}, {cx + w * 0.2, top + 14}, {cx + w * 0.2, top + h * 0.35}, {cx + w * 0.5, top + h}, {cx - w * 0.5, top + h}, {cx - w * 0.2, top + h * 0.35}}, c);
    } else if (kind == 1) {  // a shirt
        solidPolygon(cr, {{cx - w * 0.45, top + 16}, {cx + w * 0.45, top + 16}, {cx + w * 0.5, top + h * 0.45}, {cx + w * 0.3, top + h * 0.45}, {cx + w * 0.3, top + h * 0.8}, {cx - w * 0.3, top + h * 0.8}, {cx - w * 0.3, top + h * 0.45}, {cx - w * 0.5, top + h * 0.45}}, c);
    } else {  // a coat
        solid(cr, {cx - w * 0.4, top + 16, w * 0.8, h - 16}, c, 8);
        line(cr, cx, top + 16, cx, top + h, shade(c, 0.6), 2);
    }
}

void wardrobeWall(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    solid(cr, b, l.main, 4);
    const int bays = 5;
    const double w = (b.w - 20) / bays;
    const Colour clothes[] = {rgb(200, 60, 80), rgb(60, 110, 180), rgb(240, 200, 80), rgb(90, 160, 110), rgb(150, 90, 170)};
    for (int k = 0; k < bays; ++k) {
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
            garment(cr, bay.x + bay.w * (0.22 + 0.28 * g), bay.y + 14, bay.w * 0.3, bay.h * 0.5, clothes[(k + g) % 5], (k + g + l.style) % 3);
        }
        for (int s = 0; s < 3; ++s) {
            const double y = bay.y + bay.h * (0.7 + 0.1 * s);
            solid(cr, {bay.x + 8, y, bay.w - 16, bay.h * 0.08}, clothes[(k + s + 2) % 5], 3);
        }
    }
    solid(cr, {b.x - 4, b.y - 4, b.w + 8, 14}, l.trim, 2);
}

void clothesRail(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Colour clothes[] = {l.accent, shade(l.accent, 0.7), l.trim, mix(l.accent, kWhite, 0.5)};
    line(cr, b.x + 8, b.y + 10, b.x + 8, b.bottom() - 8, l.main, 6);
    line(cr, b.right() - 8, b.y + 10, b.right() - 8, b.bottom() - 8, l.main, 6);
    line(cr, b.x + 4, b.y + 12, b.right() - 4, b.y + 12, l.main, 6);
    line(cr, b.x, b.bottom() - 6, b.x + 24, b.bottom() - 6, l.main, 6);
    line(cr, b.right() - 24, b.bottom() - 6, b.right(), b.bottom() - 6, l.main, 6);
    for (int g = 0; g < 3; ++g) {
        garment(cr, b.x + b.w * (0.3 + 0.2 * g), b.y + 6, b.w * 0.42, b.h * 0.62, clothes[g], (g + l.style) % 3);
    }
    for (int s = 0; s < 3; ++s) {  // shoes below
        solid(cr, {b.x + 16 + s * (b.w - 32) / 3, b.bottom() - 36, (b.w - 32) / 3 - 6, 18}, clothes[(s + 1) % 4], 8);
    }
}

void mirror(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Box glassBox = {b.x + 8, b.y + 8, b.w - 16, b.h * 0.85};
    if (l.style == 1) {  // oval on a stand
        solidEllipse(cr, b.cx(), glassBox.cy(), glassBox.w / 2, glassBox.h / 2, l.main);
        solidEllipse(cr, b.cx(), glassBox.cy(), glassBox.w / 2 - 10, glassBox.h / 2 - 10, kGlass);
    } else if (l.style == 3) {  // an arch
        cairo_move_to(cr, glassBox.x, glassBox.bottom());
        cairo_line_to(cr, glassBox.x, glassBox.y + glassBox.w / 2);
        cairo_arc(cr, glassBox.cx(), glassBox.y + glassBox.w / 2, glassBox.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, glassBox.right(), glassBox.bottom());
        cairo_close_path(cr);
        fillAndOutline(cr, kGlass, l.main, 10);
    } else {  // a rectangle in a gold frame
        solid(cr, glassBox, l.main, 2);
        fillRounded(cr, glassBox.inset(12), 1, kGlass);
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
        solidPolygon(cr, {{cx - b.w * 0.22, shoulders}, {cx + b.w * 0.22, shoulders}, {cx + b.w * 0.12, b.y + b.h * 0.4}, {cx + b.w * 0.35, b.y + b.h * 0.72}, {cx - b.w * 0.35, b.y + b.h * 0.72}, {cx - b.w * 0.12, b.y + b.h * 0.4}}, l.main);
        fillRounded(cr, {cx - b.w * 0.14, b.y + b.h * 0.38, b.w * 0.28, 12}, 4, l.accent);
        break;
    case 3:  // a tailored jacket
        solid(cr, {cx - b.w * 0.28, shoulders, b.w * 0.56, b.h * 0.55}, l.main, 14);
        solidPolygon(cr, {{cx - 20, shoulders}, {cx + 20, shoulders}, {cx, shoulders + b.h * 0.25}}, kWhite);
        for (int i = 0; i < 3; ++i) {
            fillCircle(cr, cx, shoulders + b.h * (0.3 + 0.08 * i), 5, l.accent);
        }
        break;
    default:  // an evening gown to the floor
        solidPolygon(cr, {{cx - b.w * 0.2, shoulders}, {cx + b.w * 0.2, shoulders}, {cx + b.w * 0.12, b.y + b.h * 0.35}, {cx + b.w * 0.48, b.bottom() - 20}, {cx - b.w * 0.48, b.bottom() - 20}, {cx - b.w * 0.12, b.y + b.h * 0.35}}, l.main);
        for (double y = b.y + b.h * 0.5; y < b.bottom() - 30; y += 30) {
            line(cr, cx - (y - b.y) * 0.3, y, cx + (y - b.y) * 0.3, y, shade(l.main, 0.8), 2);
        }
        fillCircle(cr, cx, b.y + b.h * 0.3, 10, l.accent);
        break;
    }
}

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
    line(cr, b.x + 6 + b.w * 0.25, b.y + 46, b.x + 6 + b.w * 0.25, b.y + 40 + b.h * 0.45, shade(l.trim, 0.6), 2);
    solid(cr, {cx + 4, b.y + 30, 14, b.h * 0.4}, l.accent, 6);
    if (l.style != 2) {
        solidEllipse(cr, cx + 22, b.y + 24, 26, 7, shade(l.accent, 0.7));
        solid(cr, {cx + 8, b.y + 2, 28, 22}, shade(l.accent, 0.7), 8);
    } else {
        solidEllipse(cr, cx + 20, b.y + 40, 16, 16, kDark);  // a handbag on the hook
    }
}

void chandelier(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double cx = b.cx();
    line(cr, cx, b.y, cx, b.y + b.h * 0.35, l.main, 4);
    glow(cr, cx, b.y + b.h * 0.6, b.w * 0.55, rgb(255, 230, 150));
    switch (l.style) {
    case 2:  // tiers of crystal drops
        for (int t = 0; t < 3; ++t) {
            const double y = b.y + b.h * (0.4 + 0.17 * t);
            const double w = b.w * (0.45 - 0.1 * t);
            solidEllipse(cr, cx, y, w, 6, l.main);
            for (double x = cx - w + 8; x < cx + w; x += 16) {
                solidEllipse(cr, x, y + 14, 4, 8, kGlass);
            }
        }
        break;
    case 3:  // a modern ring of light
        solidEllipse(cr, cx, b.y + b.h * 0.6, b.w * 0.46, b.h * 0.16, l.main);
        fillEllipse(cr, cx, b.y + b.h * 0.6, b.w * 0.38, b.h * 0.1, rgb(255, 245, 210));
        break;
    default:  // arms with candles
        cairo_move_to(cr, b.x + 10, b.y + b.h * 0.55);
        cairo_curve_to(cr, b.x + 20, b.y + b.h * 0.95, b.right() - 20, b.y + b.h * 0.95, b.right() - 10, b.y + b.h * 0.55);
        setColour(cr, l.main);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            const double x = b.x + 10 + k * (b.w - 20) / 4;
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
        legs(cr, b.x + 10, b.right() - 10, b.y + b.h * 0.5, b.h * 0.5, 12, l.trim);
        solid(cr, {b.x, b.y + b.h * 0.35, b.w, b.h * 0.2}, l.main, 8);
        for (double x = b.x + 30; x < b.right() - 20; x += 40) {
            fillCircle(cr, x, b.y + b.h * 0.45, 3, shade(l.main, 0.6));
        }
        break;
    default:  // a round buttoned pouf
        solidEllipse(cr, b.cx(), b.y + b.h * 0.6, b.w * 0.45, b.h * 0.38, l.main);
        solidEllipse(cr, b.cx(), b.y + b.h * 0.38, b.w * 0.42, b.h * 0.16, shade(l.main, 1.15));
        fillCircle(cr, b.cx(), b.y + b.h * 0.38, 6, l.accent);
        break;
    }
}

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
        solidPolygon(cr, {{bag.x, bag.y + bag.h * 0.3}, {bag.right(), bag.y + bag.h * 0.3}, {b.cx(), bag.y + bag.h * 0.7}}, shade(l.main, 0.85));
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
        cairo_arc(cr, b.cx(), bag.y, b.w * 0.28, M_PI, 2 * M_PI);
        setColour(cr, l.trim);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        solidPolygon(cr, {{bag.x + 8, bag.y}, {bag.right() - 8, bag.y}, {bag.right(), bag.bottom()}, {bag.x, bag.bottom()}}, l.main);
        fillRounded(cr, {b.cx() - 12, bag.y + 10, 24, 14}, 3, l.accent);
        break;
    }
}

// ---- study room ------------------------------------------------------------------

void desk(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const double topY = b.y + b.h * 0.12;
    switch (l.style) {
    case 2:  // glass top on metal trestles
        for (double x : {b.x + 30, b.right() - 70}) {
            solidPolygon(cr, {{x, topY + 12}, {x + 40, topY + 12}, {x + 30, b.bottom()}, {x + 10, b.bottom()}}, l.trim);
        }
        solid(cr, {b.x, topY, b.w, 14}, mix(l.main, kGlass, 0.5), 3);
        break;
    case 3:  // a writing desk on curved legs
        solid(cr, {b.x + 20, topY + 12, b.w - 40, b.h * 0.22}, l.main, 4);
        for (int d = 0; d < 3; ++d) {
            solid(cr, {b.x + 40 + d * (b.w - 80) / 3, topY + 20, (b.w - 80) / 3 - 10, b.h * 0.12}, shade(l.main, 1.1), 3);
        }
        for (double x : {b.x + 30, b.right() - 30}) {
            cairo_move_to(cr, x, topY + b.h * 0.3);
            cairo_curve_to(cr, x + (x < b.cx() ? 20 : -20), topY + b.h * 0.55, x + (x < b.cx() ? -20 : 20), b.bottom() - 30, x, b.bottom());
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
            const double x = s == 0 ? b.x + 10 : b.right() - 10 - b.w * 0.3;
            for (int d = 0; d < 3; ++d) {
                const Box drawer = {x + 8, topY + 20 + d * b.h * 0.26, b.w * 0.3 - 16, b.h * 0.22};
                solid(cr, drawer, shade(l.main, 1.1), 3);
                solid(cr, {drawer.cx() - 12, drawer.cy() - 3, 24, 6}, l.trim, 3);
            }
        }
        solid(cr, {b.x, topY, b.w, 18}, shade(l.main, 0.85), 3);
        break;
    }
    // Papers and a pen on the top.
    fillRounded(cr, {b.x + b.w * 0.62, topY - 6, 60, 8}, 1, kWhite);
    line(cr, b.x + b.w * 0.66, topY - 10, b.x + b.w * 0.72, topY - 14, l.accent, 3);
}

void deskLamp(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    switch (l.style) {
    case 2:  // a banker's lamp
        solidEllipse(cr, b.cx(), b.bottom() - 8, b.w * 0.3, 8, l.trim);
        line(cr, b.cx(), b.bottom() - 10, b.cx(), b.y + b.h * 0.45, l.trim, 6);
        glow(cr, b.cx(), b.y + b.h * 0.55, b.w * 0.5, rgb(255, 230, 150));
        cairo_move_to(cr, b.x + 8, b.y + b.h * 0.5);
        cairo_curve_to(cr, b.x + 8, b.y + b.h * 0.15, b.right() - 8, b.y + b.h * 0.15, b.right() - 8, b.y + b.h * 0.5);
        cairo_close_path(cr);
        fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
        break;
    case 3:  // a mushroom lamp
        solid(cr, {b.cx() - 14, b.y + b.h * 0.45, 28, b.h * 0.55}, l.trim, 10);
        glow(cr, b.cx(), b.y + b.h * 0.45, b.w * 0.5, rgb(255, 230, 150));
        cairo_move_to(cr, b.x + 10, b.y + b.h * 0.5);
        cairo_curve_to(cr, b.x + 10, b.y - 10, b.right() - 10, b.y - 10, b.right() - 10, b.y + b.h * 0.5);
        cairo_close_path(cr);
        fillAndOutline(cr, l.main, shade(l.main, 0.6), 2);
        break;
    default: {  // an angled arm lamp
        const double bx = b.x + b.w * 0.3, by = b.bottom() - 8;
        solidEllipse(cr, bx, by, 30, 8, l.trim);
        const double jx = b.x + b.w * 0.45, jy = b.y + b.h * 0.35;
        line(cr, bx, by, jx, jy, l.trim, 6);
        line(cr, jx, jy, b.x + b.w * 0.75, b.y + b.h * 0.25, l.trim, 6);
        fillCircle(cr, jx, jy, 6, l.accent);
        glow(cr, b.x + b.w * 0.8, b.y + b.h * 0.55, b.w * 0.4, rgb(255, 230, 150));
        solidPolygon(cr, {{b.x + b.w * 0.68, b.y + b.h * 0.12}, {b.x + b.w * 0.86, b.y + b.h * 0.2}, {b.right(), b.y + b.h * 0.5}, {b.x + b.w * 0.6, b.y + b.h * 0.42}}, l.main);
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
        solidPolygon(cr, {{lid.x, lid.bottom()}, {lid.right(), lid.bottom()}, {b.right(), b.bottom()}, {b.x, b.bottom()}}, shade(l.main, 1.1));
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
        solid(cr, {b.cx() - 8, panel.bottom() - 4, 16, b.h * 0.2}, l.trim, 2);
        solid(cr, {b.cx() - 34, b.bottom() - 8, 68, 8}, l.trim, 3);
        solid(cr, panel, l.main, 4);
        fillRoundedGradient(cr, panel.inset(6), 1, l.accent, shade(l.accent, 0.55));
        for (int i = 0; i < 3; ++i) {
            fillRounded(cr, {panel.x + 16, panel.y + 16 + i * 14, panel.w * (0.5 - 0.1 * i), 6}, 2, rgb(255, 255, 255, 0.7));
        }
        break;
    }
    }
}

void books(cairo_t* cr, const ItemFrame& f, const Look& l) {
    const Box b = f.box;
    const Colour colours[] = {l.main, l.trim, l.accent, shade(l.main, 0.7)};
    switch (l.style) {
    case 2:  // a globe beside a short stack
        for (int i = 0; i < 3; ++i) {
            solid(cr, {b.x + 4 + i * 4, b.bottom() - 14 - i * 14, b.w * 0.45, 14}, colours[i], 2);
        }
        line(cr, b.x + b.w * 0.75, b.bottom() - 4, b.x + b.w * 0.75, b.bottom() - 14, kDark, 4);
        solidEllipse(cr, b.x + b.w * 0.75, b.y + b.h * 0.45, b.w * 0.2, b.w * 0.2, rgb(80, 150, 210));
        fillEllipse(cr, b.x + b.w * 0.72, b.y + b.h * 0.4, b.w * 0.08, b.w * 0.06, rgb(110, 180, 90));
        break;
    case 3:  // books between bookends
        solidPolygon(cr, {{b.x + 4, b.bottom()}, {b.x + 4, b.y + 20}, {b.x + 20, b.bottom()}}, l.trim);
        bookRow(cr, {b.x + 20, b.y + 6, b.w - 44, b.h - 8}, 9, l.accent);
        solidPolygon(cr, {{b.right() - 4, b.bottom()}, {b.right() - 4, b.y + 20}, {b.right() - 20, b.bottom()}}, l.trim);
        break;
    default:  // a tall pile
        for (int i = 0; i < 5; ++i) {
            const double w = b.w * (0.8 - 0.06 * (i % 3));
            solid(cr, {b.cx() - w / 2 + (i % 2) * 6, b.bottom() - (i + 1) * b.h / 5.2, w, b.h / 5.6}, colours[i % 4], 2);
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
        legs(cr, b.x + b.w * 0.12, b.right() - b.w * 0.12, b.y + b.h * 0.52, b.h * 0.48, 12, shade(l.main, 0.8));
        solid(cr, {b.x + b.w * 0.08, b.y + b.h * 0.46, b.w * 0.84, b.h * 0.08}, l.trim, 4);
        break;
    case 3:  // a leather armchair
        solid(cr, {b.x + 20, b.y + 10, b.w - 40, b.h * 0.6}, l.main, 20);
        solid(cr, {b.x, b.y + b.h * 0.35, 40, b.h * 0.5}, shade(l.main, 0.9), 14);
        solid(cr, {b.right() - 40, b.y + b.h * 0.35, 40, b.h * 0.5}, shade(l.main, 0.9), 14);
        solid(cr, {b.x + 30, b.y + b.h * 0.55, b.w - 60, b.h * 0.28}, shade(l.main, 1.1), 10);
        legs(cr, b.x + 10, b.right() - 10, b.y + b.h * 0.85, b.h * 0.15, 12, l.trim);
        break;
    default:  // an office chair on wheels
        solid(cr, {b.x + b.w * 0.2, b.y, b.w * 0.6, b.h * 0.48}, l.main, 18);
        solid(cr, {b.x + b.w * 0.12, b.y + b.h * 0.5, b.w * 0.76, b.h * 0.14}, shade(l.main, 0.9), 10);
        line(cr, b.cx(), b.y + b.h * 0.64, b.cx(), b.y + b.h * 0.84, kDark, 10);
        for (int k = -2; k <= 2; ++k) {
            line(cr, b.cx(), b.y + b.h * 0.86, b.cx() + k * b.w * 0.18, b.bottom() - 10, kDark, 6);
            fillCircle(cr, b.cx() + k * b.w * 0.18, b.bottom() - 8, 7, kDark);
        }
        solid(cr, {b.x + 4, b.y + b.h * 0.36, 14, b.h * 0.2}, l.trim, 4);
        solid(cr, {b.right() - 18, b.y + b.h * 0.36, 14, b.h * 0.2}, l.trim, 4);
        break;
    }
}

void wallLights(cairo_t* cr, const ItemFrame& f, const Look& l) {
    for (const Box& b : {f.first, f.second}) {
        glow(cr, b.cx(), b.y + b.h * 0.3, b.w * 0.9, rgb(255, 230, 150));
        solid(cr, {b.cx() - 8, b.y + b.h * 0.55, 16, b.h * 0.4}, l.trim, 4);  // the wall plate
        switch (l.style) {
        case 2:  // a glass globe
            solidEllipse(cr, b.cx(), b.y + b.h * 0.32, b.w * 0.42, b.w * 0.42, mix(l.main, kWhite, 0.5));
            break;
        case 3:  // an up-light cone
            solidPolygon(cr, {{b.x, b.y + 4}, {b.right(), b.y + 4}, {b.cx() + 8, b.y + b.h * 0.6}, {b.cx() - 8, b.y + b.h * 0.6}}, l.main);
            break;
        default:  // a candle sconce
            solid(cr, {b.cx() - 7, b.y + b.h * 0.18, 14, b.h * 0.38}, kWhite, 2);
            fillEllipse(cr, b.cx(), b.y + b.h * 0.1, 6, 10, rgb(255, 190, 40));
            solidEllipse(cr, b.cx(), b.y + b.h * 0.58, b.w * 0.45, 6, l.main);
            break;
        }
    }
}

using Painter = void (*)(cairo_t*, const ItemFrame&, const Look&);

// Indexed by Furniture, in its order.
constexpr Painter kPainters[] = {
    wall, floorPiece, rug, sofa, coffeeTable, wallClock, picture, ceilingLamp, plant, bookcase,
    cornice, fridge, wallCabinets, counter, splashback, utensilRail, cookerHood, pendantLights,
    diningTable, windowPiece, curtains, wardrobe, bed, bedsideTable, wallShelf, chest, wardrobeWall,
    clothesRail, mirror, mannequin, coatStand, chandelier, pouf, handbag, desk, deskLamp,
    screenPiece, books, deskChair, wallLights,
};
static_assert(std::size(kPainters) == size_t(Furniture::WallLights) + 1);

}  // namespace

ItemFrame rectFrame(Box box) {
    ItemFrame f;
    f.box = box;
    f.quad[0] = {box.x, box.y};
    f.quad[1] = {box.x, box.bottom()};
    f.quad[2] = {box.right(), box.bottom()};
    f.quad[3] = {box.right(), box.y};
    f.first = box;
    f.second = box;
    return f;
}

void paintFurniture(cairo_t* cr, Furniture kind, const ItemFrame& frame, const Look& look) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    kPainters[size_t(kind)](cr, frame, look);
    cairo_restore(cr);
}

}  // namespace assetgen
