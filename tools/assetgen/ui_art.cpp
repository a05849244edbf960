#include "ui_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>

#include "asset_names.h"
#include "canvas.h"
#include "furniture.h"

namespace assetgen {

namespace {

const Colour kWhite = rgb(255, 255, 255);
const Colour kBrown = rgb(135, 50, 19);
// The boards' second line: dark enough on their cream to read at 4.5:1.
const Colour kSoftBrown = rgb(120, 70, 35);
const Colour kGreen = rgb(80, 180, 60);
const Colour kBlue = rgb(60, 130, 220);
const Colour kRed = rgb(220, 60, 50);
const Colour kOrange = rgb(245, 150, 30);
const Colour kPurple = rgb(150, 80, 200);

// A glossy rounded button with its word in outlined white.
void button(cairo_t* cr, Box b, Colour c, const std::string& word, double textSize) {
    // The dark shape reaches the bottom of b while the face stops 6 short of it, which leaves a
    // lip along the lower edge. For the 260 x 110 play button b is {4, 4, 252, 102}: the face
    // covers rows 4 to 100 and the lip shows down to 106.
    fillRounded(cr, {b.x, b.y + 4, b.w, b.h - 4}, b.h * 0.35, shade(c, 0.55));
    fillRoundedGradient(cr, {b.x, b.y, b.w, b.h - 6}, b.h * 0.35, shade(c, 1.25), shade(c, 0.85));
    fillRoundedGradient(cr, {b.x + 8, b.y + 4, b.w - 16, (b.h - 6) * 0.42}, b.h * 0.25,
                        rgb(255, 255, 255, 0.45), rgb(255, 255, 255, 0.05));
    // The line is 3 wide and centred on its path, so moving the path in by 1.5 puts its outer edge
    // on the face's edge. The height b.h - 9 is the face's b.h - 6 less 1.5 at each end.
    strokeRounded(cr, {b.x + 1.5, b.y + 1.5, b.w - 3, b.h - 9}, b.h * 0.35, shade(c, 0.6), 3);
    const double size = fitTextSize(cr, word, textSize, b.w - 20);
    // Centred on the face rather than on b, so the lip does not pull the word down: row 52 instead
    // of 55 on the play button.
    drawText(cr, word, b.cx(), b.y + (b.h - 6) / 2, size, kWhite, TextStyle::Outlined, shade(c, 0.45));
}

// A wooden board with a cream inside: the look of every pop-up.
void board(cairo_t* cr, Box b) {
    // The shadow goes first and is 4 narrower on each side; it shows in the last 6 rows, where the
    // wood above it has already ended.
    fillRounded(cr, {b.x + 4, b.y + 8, b.w - 8, b.h - 8}, 34, rgb(60, 30, 15, 0.35));
    fillRoundedGradient(cr, {b.x, b.y, b.w, b.h - 6}, 32, rgb(190, 120, 70), rgb(140, 80, 45));
    // The inset is taken from the whole box, so the wooden rim is 16 wide at the top but 10 at the
    // bottom, where the wood stops 6 early.
    fillRoundedGradient(cr, b.inset(16), 22, rgb(255, 248, 228), rgb(245, 228, 195));
    strokeRounded(cr, b.inset(16), 22, rgb(215, 160, 90), 3);
}

// All parts scale with r, but the faint halo reaches 1.3 r, so a caller needs that much room
// around the centre. The glass ends 0.6 r below the centre and the base starts at 0.45 r, an
// overlap that keeps the two joined.
void bulbIcon(cairo_t* cr, double cx, double cy, double r) {
    fillCircle(cr, cx, cy, r * 1.3, rgb(255, 240, 150, 0.35));
    fillCircle(cr, cx, cy - r * 0.2, r * 0.8, rgb(255, 220, 60));
    fillRounded(cr, {cx - r * 0.35, cy + r * 0.45, r * 0.7, r * 0.5}, 3, rgb(170, 170, 180));
}

void padlock(cairo_t* cr, Box b) {
    // With y pointing down, the sweep from pi to 2 pi is the upper half circle, drawn from left to
    // right. The right leg continues that path; the left leg is a separate piece that ends where
    // the arc began.
    cairo_arc(cr, b.cx(), b.y + b.h * 0.38, b.w * 0.3, M_PI, 2 * M_PI);
    cairo_line_to(cr, b.cx() + b.w * 0.3, b.y + b.h * 0.5);
    cairo_move_to(cr, b.cx() - b.w * 0.3, b.y + b.h * 0.5);
    cairo_line_to(cr, b.cx() - b.w * 0.3, b.y + b.h * 0.38);
    setColour(cr, rgb(90, 90, 100));
    cairo_set_line_width(cr, b.w * 0.14);
    cairo_stroke(cr);
    // The body starts at 0.45 of the height and the shackle's legs end at 0.5, so painting it
    // after the shackle hides their cut ends.
    fillRoundedGradient(cr, {b.x + 4, b.y + b.h * 0.45, b.w - 8, b.h * 0.52}, 10, rgb(250, 200, 60),
                        rgb(210, 140, 20));
    strokeRounded(cr, {b.x + 4, b.y + b.h * 0.45, b.w - 8, b.h * 0.52}, 10, rgb(150, 90, 10), 3);
    fillCircle(cr, b.cx(), b.y + b.h * 0.66, b.w * 0.09, rgb(90, 60, 10));
    fillRounded(cr, {b.cx() - b.w * 0.04, b.y + b.h * 0.68, b.w * 0.08, b.h * 0.16}, 2, rgb(90, 60, 10));
}

// The outline runs clockwise from the roof's peak; the walls stand 14% of the width inside the
// eaves. The door is painted after the outline and reaches the bottom edge, so it covers part of
// the line there.
void houseIcon(cairo_t* cr, Box b, Colour c) {
    cairo_move_to(cr, b.cx(), b.y);
    cairo_line_to(cr, b.right(), b.y + b.h * 0.48);
    cairo_line_to(cr, b.right() - b.w * 0.14, b.y + b.h * 0.48);
    cairo_line_to(cr, b.right() - b.w * 0.14, b.bottom());
    cairo_line_to(cr, b.x + b.w * 0.14, b.bottom());
    cairo_line_to(cr, b.x + b.w * 0.14, b.y + b.h * 0.48);
    cairo_line_to(cr, b.x, b.y + b.h * 0.48);
    cairo_close_path(cr);
    fillAndOutline(cr, c, shade(c, 0.5), 3);
    fillRounded(cr, {b.cx() - b.w * 0.12, b.y + b.h * 0.62, b.w * 0.24, b.h * 0.38}, 2, shade(c, 0.6));
}

// A cosy room as a backdrop for the menus, washed out under the menus' pieces.
void menuRoom(cairo_t* cr, Colour wallColour, int style) {
    // The pieces go from back to front. The wall ends at row 560 and the floor starts at 550, so
    // the floor covers the seam. The curtains follow the window and are 20 wider on each side.
    paintFurniture(cr, Furniture::Wall, rectFrame({0, 0, 1024, 560}),
                   {wallColour, shade(wallColour, 0.85), shade(wallColour, 0.7), style});
    paintFurniture(cr, Furniture::Floor, rectFrame({0, 550, 1024, 218}),
                   {rgb(190, 140, 95), rgb(150, 105, 65), rgb(120, 80, 50), 1});
    paintFurniture(cr, Furniture::Window, rectFrame({80, 120, 220, 280}),
                   {rgb(130, 190, 235), rgb(250, 250, 248), rgb(220, 120, 130), 1});
    paintFurniture(cr, Furniture::Curtains, rectFrame({60, 100, 260, 260}),
                   {rgb(200, 80, 100), rgb(200, 160, 70), rgb(230, 190, 80), 1});
    paintFurniture(cr, Furniture::Plant, rectFrame({860, 330, 120, 300}),
                   {rgb(80, 150, 70), rgb(190, 100, 70), {}, 1});
    paintFurniture(cr, Furniture::Sofa, rectFrame({330, 400, 380, 220}),
                   {rgb(175, 60, 55), rgb(110, 70, 45), rgb(240, 200, 90), 1});
    paintFurniture(cr, Furniture::Rug, rectFrame({200, 640, 640, 100}),
                   {rgb(60, 90, 140), rgb(230, 225, 210), rgb(200, 160, 60), 2});
    paintFurniture(cr, Furniture::CeilingLamp, rectFrame({470, 0, 100, 170}),
                   {rgb(230, 190, 90), rgb(120, 100, 60), {}, 1});
    // The wash has to come last: it lightens whatever is already on the canvas, and a piece
    // painted after it would stand out at full strength.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    setColour(cr, rgb(255, 240, 225, 0.35));
    cairo_fill(cr);
}

using Painter = void (*)(cairo_t* cr, int w, int h);

void mainBackground(cairo_t* cr, int, int) {
    menuRoom(cr, rgb(245, 215, 205), 1);
}
void selectBackground(cairo_t* cr, int, int) {
    fillRoundedGradient(cr, {0, 0, 1024, 768}, 0, rgb(250, 225, 190), rgb(230, 175, 130));
    for (double y = 40; y < 768; y += 80) {
        // Odd rows start 60 further right, half of the 120 step, which staggers the houses: row y
        // = 40 starts at x = 40, row y = 120 at x = 100.
        for (double x = 40 + (int(y / 80) % 2) * 60; x < 1024; x += 120) {
            houseIcon(cr, {x - 20, y - 18, 40, 36}, rgb(255, 240, 215, 0.6));
        }
    }
}

void title(cairo_t* cr, int w, int h) {
    // A roof over the name.
    cairo_move_to(cr, w * 0.12, h * 0.42);
    // The roof is an open line of two strokes, not a filled triangle, so the background shows
    // through beneath it and the name drawn later overlaps its lower ends.
    cairo_line_to(cr, w * 0.5, h * 0.04);
    cairo_line_to(cr, w * 0.88, h * 0.42);
    setColour(cr, rgb(200, 60, 50));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    fillRounded(cr, {w * 0.68, h * 0.06, 34, 70}, 3, rgb(170, 50, 40));
    drawText(cr, "Casolara", w / 2, h * 0.56, 118, rgb(255, 200, 60), TextStyle::Outlined, rgb(120, 40, 20));
    // At 720 x 260 the strip covers rows 208 to 252, and adding 22, half its height, centres the
    // slogan on it.
    fillRounded(cr, {w * 0.18, h * 0.8, w * 0.64, 44}, 20, rgb(120, 40, 20, 0.85));
    drawText(cr, "Decorate your dream home", w / 2, h * 0.8 + 22, 28, kWhite);
}

void playMain(cairo_t* cr, int w, int h) {
    // Box holds doubles, and braces refuse to narrow an int variable, so the sums are written with
    // 8.0. The margin of 4 keeps the button's edges off the picture's border.
    button(cr, {4, 4, w - 8.0, h - 8.0}, kGreen, "PLAY", 56);
}
void playPopup(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kGreen, "PLAY", 46);
}
void moreExit(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kPurple, "MORE", 34);
}
void yes(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kGreen, "YES", 36);
}
void no(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kRed, "NO", 36);
}
void nextBig(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kOrange, "NEXT", 30);
}
void moreBig(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kPurple, "MORE", 30);
}
void levelBig(cairo_t* cr, int w, int h) {
    button(cr, {4, 4, w - 8.0, h - 8.0}, kBlue, "LEVEL", 30);
}
void nextSmall(cairo_t* cr, int w, int h) {
    // The small buttons use a margin of 2 to save room: at 76 x 64 the box is 72 wide, and
    // button() leaves 52 of that for the word.
    button(cr, {2, 2, w - 4.0, h - 4.0}, kOrange, "NEXT", 22);
}
void moreSmall(cairo_t* cr, int w, int h) {
    button(cr, {2, 2, w - 4.0, h - 4.0}, kPurple, "MORE", 22);
}
void levelSmall(cairo_t* cr, int w, int h) {
    button(cr, {2, 2, w - 4.0, h - 4.0}, kBlue, "LEVEL", 22);
}
void done(cairo_t* cr, int w, int h) {
    button(cr, {2, 2, w - 4.0, h - 4.0}, kGreen, "DONE", 24);
}

void selectHeading(cairo_t* cr, int w, int h) {
    fillRounded(cr, {6, 8, w - 12.0, h - 12.0}, 30, rgb(120, 40, 20, 0.9));
    strokeRounded(cr, {10, 12, w - 20.0, h - 20.0}, 26, rgb(250, 200, 90), 4);
    // The plaque spans rows 8 to h - 4, so its middle is h / 2 + 2, where the words are centred.
    drawText(cr, "SELECT A ROOM", w / 2.0, h / 2.0 + 2, 50, rgb(255, 210, 80), TextStyle::Outlined,
             rgb(90, 30, 10));
}

void roomDark(cairo_t* cr, int w, int h) {
    fillRounded(cr, {4, 4, w - 8.0, h - 8.0}, 20, rgb(0, 0, 0, 0.55));
}
// The badge stands at the room button's centre, between the room's name on the
// banner at the button's top and the "0/10" plaque below: the padlock fills the
// band between them (rows 40 to 116 of the badge), so it covers neither.
void lock(cairo_t* cr, int w, int) {
    padlock(cr, {w / 2.0 - 38, 40, 76, 76});
}

void home(cairo_t* cr, int w, int h) {
    // The rim is 2 lower and 2 larger than the face. In the 84 x 84 picture both start at row 4,
    // while the rim ends at 84 and the face at 80, so the rim shows as a crescent below.
    fillCircle(cr, w / 2.0, h / 2.0 + 2, w / 2.0 - 2, rgb(150, 60, 20));
    fillCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 4, rgb(245, 150, 40));
    houseIcon(cr, {w * 0.24, h * 0.2, w * 0.52, h * 0.56}, kWhite);
}

void loadFrame(cairo_t* cr, int w, int h) {
    fillRounded(cr, {0, 0, double(w), double(h)}, h / 2.0, rgb(90, 45, 20));
    // Each radius shrinks by the same amount as its box, which keeps the round ends concentric.
    // The groove is 568 x 44, so a centred 548 x 30 fill leaves 10 at each end and 7 above and
    // below.
    fillRounded(cr, {6, 6, w - 12.0, h - 12.0}, h / 2.0 - 6, rgb(60, 30, 15));
    strokeRounded(cr, {2, 2, w - 4.0, h - 4.0}, h / 2.0 - 2, rgb(250, 200, 90), 3);
}

void loadFill(cairo_t* cr, int w, int h) {
    fillRoundedGradient(cr, {0, 0, double(w), double(h)}, h / 2.0, rgb(150, 230, 90), rgb(60, 160, 40));
    cairo_save(cr);
    // The clip confines the slanted stripes to the pill, whose ends they would overrun. cairo_clip
    // also clears the path, so the pill's outline does not become part of the stripes' fill.
    roundedRect(cr, {0, 0, double(w), double(h)}, h / 2.0);
    cairo_clip(cr);
    // Stripes are 12 wide, repeat every 28 and lean right by h. Starting at -h puts the first
    // one's top corner at x = 0, so the left end is striped too. They gather in one path and are
    // filled together after the loop.
    for (double x = -h; x < w; x += 28) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 12, h);
        cairo_line_to(cr, x + 12 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColour(cr, rgb(255, 255, 255, 0.18));
    cairo_fill(cr);
    // Lifts the clip before the highlight, and balances the cairo_save above.
    cairo_restore(cr);
    fillRounded(cr, {8, 3, w - 16.0, h * 0.3}, h * 0.15, rgb(255, 255, 255, 0.35));
}

// Fills the union of `boxes`, each grown by `grow` and moved by (dx, dy),
// with `paint` (both subpaths turn the same way, so their overlap is filled once).
void fillBoxesUnion(cairo_t* cr, std::initializer_list<Box> boxes, double grow, double radius, double dx,
                    double dy, cairo_pattern_t* paint) {
    for (const Box& b : boxes)
        roundedRect(cr, {b.x - grow + dx, b.y - grow + dy, b.w + 2 * grow, b.h + 2 * grow}, radius);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source(cr, paint);
    cairo_fill(cr);
}

cairo_pattern_t* verticalGradient(double top, double bottom, Colour from, Colour to) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(gradient, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, to.r, to.g, to.b, to.a);
    return gradient;
}

// The exit pop-up's board stands where the game puts it, its centre at design
// (512, 130), and the answers stand at (910, 600), (910, 450) and (910, 300):
// so the board is an L, the question along the bottom and a column up the
// right edge under the three answers (the corner between is the rectangle
// ad's place on a phone). The picture spans design x 0 to 1024 and y -400 to
// 660; the part below the screen is clear.
void exitPanel(cairo_t* cr, int w, int h) {
    const auto py = [h](double designY) { return h / 2.0 - (designY - 130); };
    const auto px = [w](double designX) { return designX - 512 + w / 2.0; };
    const Box bar = {px(190), py(232), px(1016) - px(190), py(28) - py(232)};
    const Box column = {px(806), py(662), px(1016) - px(806), py(28) - py(662)};
    const double top = column.y, bottom = bar.bottom();
    auto paint = [&](double grow, double dx, double dy, cairo_pattern_t* p) {
        fillBoxesUnion(cr, {bar, column}, grow, 32 + grow, dx, dy, p);
        cairo_pattern_destroy(p);
    };
    paint(-4, 4, 8, cairo_pattern_create_rgba(60 / 255.0, 30 / 255.0, 15 / 255.0, 0.35));
    paint(0, 0, 0, verticalGradient(top, bottom, rgb(190, 120, 70), rgb(140, 80, 45)));
    paint(-14.5, 0, 0, cairo_pattern_create_rgb(215 / 255.0, 160 / 255.0, 90 / 255.0));
    paint(-17.5, 0, 0, verticalGradient(top, bottom, rgb(255, 248, 228), rgb(245, 228, 195)));
    // The words are true in a room and in a hidden-object level alike.
    const double textX = (bar.x + column.x) / 2.0;
    drawText(cr, "Leave now?", textX, bar.y + bar.h * 0.4, 44, kBrown);
    drawText(cr, "Your coins and decorations are saved.", textX, bar.y + bar.h * 0.68, 26, kSoftBrown);
}

void black(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    // Half transparent, so what lies under the picture stays visible but dimmed.
    setColour(cr, rgb(0, 0, 0, 0.5));
    cairo_fill(cr);
}

// Paints nothing on purpose of the table: the entry still needs a painter to call, and the canvas
// is saved just as it was made.
void transfer(cairo_t*, int, int) {}

// The bottom panel of a level: five slots, the found counter on top and the hint
// corner on the right; its coordinates are the scene's (1024 x 160 at the bottom).
void hiddenPanel(cairo_t* cr, int w, int h) {
    // The panel's body rises just above its slots, and the plate under the
    // "%d/10" counter (centred at (493.97, 134.9) from the panel's bottom left)
    // no further round the counter than its words need: objects stand as low
    // as y 130.8 in the scene, and most of each must show over the panel.
    constexpr double kBodyTop = 48;
    fillRoundedGradient(cr, {0, kBodyTop, double(w), h - kBodyTop}, 0, rgb(170, 105, 60), rgb(110, 60, 30));
    line(cr, 0, kBodyTop + 2, w, kBodyTop + 2, rgb(250, 200, 110), 4);
    const double slots[5][2] = {{151.44, 48}, {298.37, 51.6}, {445.3, 51.6}, {592.23, 49.2}, {745.46, 49.2}};
    for (const auto& s : slots) {
        const Box slot = {s[0] - 66, h - s[1] - 50, 132, 100};
        fillRounded(cr, slot, 16, rgb(255, 246, 225));
        strokeRounded(cr, slot, 16, rgb(230, 170, 90), 4);
    }
    // The plate round the "%d/10" counter's words only (objects beside it stay
    // in view), dark enough for its white figures.
    const Box plate = {436, h - 134.9 - 17, 116, 34};
    fillRoundedGradient(cr, plate, 16, rgb(135, 72, 34), rgb(105, 52, 22));
    strokeRounded(cr, plate.inset(1.5), 15, rgb(250, 200, 110), 3);
    // The hint corner.
    const Box hint = {896, 34, 122, 122};
    fillRounded(cr, hint, 18, rgb(80, 40, 20));
    strokeRounded(cr, hint, 18, rgb(250, 200, 110), 3);
}

void hintText(cairo_t* cr, int w, int h) {
    drawText(cr, "HINT", w / 2.0, h / 2.0, 30, rgb(255, 220, 80), TextStyle::Outlined, rgb(80, 40, 10));
}
void hintButton(cairo_t* cr, int w, int h) {
    // The halo's radius is 1.3 * 36 = 46.8 in a 120 x 120 picture, so there is a clear border
    // around it. The tap box comes from the picture's full size in the table, not from the drawn
    // bulb, so changing the entry's size moves its edges.
    bulbIcon(cr, w / 2.0, h / 2.0, w * 0.3);
}

void hintPopup(cairo_t* cr, int w, int h) {
    board(cr, {0, 0, double(w), double(h)});
    drawText(cr, "Need a hint?", w / 2.0, 70, 44, kBrown);
    bulbIcon(cr, w / 2.0, 140, 26);
    // Over the two buy buttons (at 402.93 and 629.18 in the scene, 249.6 high).
    const double xs[2] = {402.93 - 512 + w / 2.0, 629.18 - 512 + w / 2.0};
    const char* packs[2] = {"2 HINTS", "5 HINTS"};
    for (int i = 0; i < 2; ++i) {
        // Scene x is measured against the screen's middle, 512, and moved to the picture's middle.
        // At width 560 the two centres are 170.93 and 397.18, and these plates reach 90 to either
        // side.
        fillRounded(cr, {xs[i] - 90, 206, 180, 130}, 18, rgb(250, 225, 180));
        drawText(cr, packs[i], xs[i], 240, 30, kBrown);
    }
}

void buyButton(cairo_t* cr, int w, int h) {
    // The price label sits at (w / 2 - 15, h / 2 + 3); the coin goes to its right.
    fillRounded(cr, {2, 6, w - 4.0, h - 6.0}, 22, rgb(60, 120, 20));
    fillRoundedGradient(cr, {2, 2, w - 4.0, h - 8.0}, 22, rgb(170, 230, 110), rgb(90, 170, 40));
    strokeRounded(cr, {3.5, 3.5, w - 7.0, h - 11.0}, 20, rgb(60, 120, 20), 3);
    // The cream plate ends at x = w - 60 and the coin starts at w - 54, so they stay apart: 120
    // and 126 at width 180.
    fillRounded(cr, {18, 12, w - 78.0, h - 28.0}, 14, rgb(255, 250, 230));
    paintCoin(cr, w - 34.0, h / 2.0 - 3, 20);
}

void closeButton(cairo_t* cr, int w, int h) {
    fillCircle(cr, w / 2.0, h / 2.0 + 2, w / 2.0 - 2, rgb(130, 20, 20));
    fillCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 4, kRed);
    line(cr, w * 0.32, h * 0.32, w * 0.68, h * 0.68, kWhite, 8);
    line(cr, w * 0.68, h * 0.32, w * 0.32, h * 0.68, kWhite, 8);
}

void completePopup(cairo_t* cr, int w, int h) {
    board(cr, {0, 0, double(w), double(h)});
    drawText(cr, "WELL DONE!", w / 2.0, 80, 60, rgb(255, 190, 40), TextStyle::Outlined, rgb(120, 40, 20));
    drawText(cr, "Level complete", w / 2.0, 140, 32, kSoftBrown);
    // The reward label stands at design (448.9, 302.4), left of the board's
    // centre, with the coin to its right: the plate is centred on the board
    // and the label and the coin together fill it.
    const double plateY = h / 2.0 - (302.4 - 384);
    fillRounded(cr, {w / 2.0 - 140, plateY - 40, 280, 80}, 20, rgb(250, 225, 180, 0.7));
    paintCoin(cr, w / 2.0 + 55, plateY, 34);
}

void coinPanel(cairo_t* cr, int w, int h) {
    // The coin where awards land (94 left of the board's centre), the label at (123, 43).
    fillRoundedGradient(cr, {2, 4, w - 4.0, h - 8.0}, 26, rgb(255, 240, 200), rgb(240, 205, 140));
    strokeRounded(cr, {3.5, 5.5, w - 7.0, h - 11.0}, 24, rgb(180, 110, 50), 4);
    // The 26 is fixed and does not follow w: it is 120 - 94 for the table's width of 240, so
    // another width needs another number.
    paintCoin(cr, 26, h / 2.0, 22);
}

void coinImage(cairo_t* cr, int w, int h) {
    // The radius stops 3 short of the edge because the coin's rim is drawn lower than its centre:
    // at 44 x 44 the rim ends near row 42.5.
    paintCoin(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
}

void coinPopup(cairo_t* cr, int w, int h) {
    board(cr, {0, 0, double(w), double(h)});
    drawText(cr, "Not enough coins!", w / 2.0, 80, 46, kBrown);
    paintCoin(cr, w / 2.0 - 60, 170, 34);
    paintCoin(cr, w / 2.0, 160, 38);
    paintCoin(cr, w / 2.0 + 60, 170, 34);
    drawText(cr, "Find hidden objects", w / 2.0, 250, 30, kSoftBrown);
    drawText(cr, "to earn 500 coins.", w / 2.0, 290, 30, kSoftBrown);
}

void variantPanel(cairo_t* cr, int w, int h) {
    fillRoundedGradient(cr, {0, 0, double(w), double(h)}, 24, rgb(170, 105, 60), rgb(120, 70, 35));
    strokeRounded(cr, {3, 3, w - 6.0, h - 6.0}, 22, rgb(250, 200, 110), 4);
    // The heading in two lines under DONE, on a dark tab of its own so that it
    // reads on the panel's light top: a tall piece's cards rise above the
    // panel's middle, where a heading would be hidden behind them.
    const double headingSize = 20, centre = 602;
    const double headingWidth =
        std::max(textWidth(cr, "Choose", headingSize), textWidth(cr, "a style", headingSize));
    fillRounded(cr, {centre - headingWidth / 2 - 12, 46, headingWidth + 24, 52}, 12, rgb(80, 40, 18));
    drawText(cr, "Choose", centre, 60, headingSize, rgb(255, 240, 210));
    drawText(cr, "a style", centre, 84, headingSize, rgb(255, 240, 210));
}

const std::map<std::string, std::pair<UiPicture, Painter>>& uiTable() {
    static const std::map<std::string, std::pair<UiPicture, Painter>> table = [] {
        const std::pair<UiPicture, Painter> entries[] = {
            {{"MS_Bg.png", 1024, 768}, mainBackground},
            {{"MS_Title.png", 720, 260}, title},
            {{"MS_Play_button.png", 260, 110}, playMain},
            {{"LS_Bg.png", 1024, 768}, selectBackground},
            {{"HO_LS_Text.png", 520, 90}, selectHeading},
            {{"HO_LS_Dark.png", 300, 230}, roomDark},
            {{"Vel_LS_lock.png", 96, 200}, lock},
            {{"Vel_Home.png", 84, 84}, home},
            {{"loading_ani_1.png", 580, 56}, loadFrame},
            {{"loading_ani_2.png", 548, 30}, loadFill},
            {{"Exit_panel.png", 1024, 1060}, exitPanel},
            {{"Exit_PopUp_YES.png", 160, 80}, yes},
            {{"Exit_PopUp_NO.png", 160, 80}, no},
            {{"Exit_PopUp_MORE.png", 160, 80}, moreExit},
            {{"HO_Black_image.png", 1024, 768}, black},
            {{"Transfer_Bg.png", 32, 32}, transfer},
            {{"HO_panel.png", 1024, 160}, hiddenPanel},
            {{"HO_HintText.png", 110, 40}, hintText},
            {{"HO_Hint_Button.png", 120, 120}, hintButton},
            {{"HO_hint_pop.png", 560, 440}, hintPopup},
            {{"HO_button.png", 180, 80}, buyButton},
            {{"HO_Close.png", 70, 70}, closeButton},
            {{"HO_Complete_popup.png", 620, 480}, completePopup},
            {{"HO_Nxt_button.png", 134, 70}, nextBig},
            {{"HO_More_button.png", 134, 70}, moreBig},
            {{"HO_Level_button.png", 134, 70}, levelBig},
            {{"HO_Coin_Panel.png", 240, 86}, coinPanel},
            {{"HO_Coin_Image.png", 44, 44}, coinImage},
            {{"HO_Next.png", 76, 64}, nextSmall},
            {{"Vel_Level.png", 76, 64}, levelSmall},
            {{"HO_More.png", 76, 64}, moreSmall},
            {{"HO_Coin_popup.png", 600, 470}, coinPopup},
            {{"HO_Play_Button.png", 220, 90}, playPopup},
            {{"Vel_panel.png", 680, 102}, variantPanel},
            {{"Vel_Done_Btn.png", 96, 48}, done},
        };
        std::map<std::string, std::pair<UiPicture, Painter>> m;
        for (const auto& e : entries) {
            m.emplace(e.first.name, e);
        }
        return m;
    }();
    return table;
}

}  // namespace

void paintCoin(cairo_t* cr, double cx, double cy, double r) {
    // The dark disc sits 0.08 r lower than the face and is slightly larger, which gives the coin
    // its thickness. The drawing therefore reaches 1.08 r below cy.
    fillCircle(cr, cx, cy + r * 0.08, r, rgb(190, 120, 20));
    // The inner circle is shifted up and left, so the light colour there reads as a shine. The
    // pattern is released after the fill; cairo holds its own reference while it is the source.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.7, 0.1);
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    setColour(cr, rgb(200, 130, 20));
    // The floor keeps the ring visible on small coins; it takes effect below r = 18.75, where 0.08
    // r drops under 1.5.
    cairo_set_line_width(cr, std::max(1.5, r * 0.08));
    cairo_stroke(cr);
    drawText(cr, "$", cx, cy, r * 1.0, rgb(200, 130, 20));
}

// Copied from the table once, so the order is by name: capitals sort before small letters, and
// Exit_PopUp_MORE.png comes ahead of Exit_panel.png. The reference stays valid because the vector
// is static.
const std::vector<UiPicture>& uiPictures() {
    static const std::vector<UiPicture> pictures = [] {
        std::vector<UiPicture> v;
        for (const auto& [name, entry] : uiTable()) {
            v.push_back(entry.first);
        }
        return v;
    }();
    return pictures;
}

namespace {

void paintUiPicture(Canvas& canvas, const std::string& name) {
    const auto found = uiTable().find(name);
    if (found == uiTable().end()) {
        throw std::runtime_error("no picture drawn for " + name);
    }
    const auto& [picture, painter] = found->second;
    painter(canvas.cr(), picture.width, picture.height);
}

const UiPicture& uiPicture(const std::string& name) {
    const auto found = uiTable().find(name);
    if (found == uiTable().end()) {
        throw std::runtime_error("no picture drawn for " + name);
    }
    return found->second.first;
}

}  // namespace

void writeUiPicture(const std::string& folder, const std::string& name) {
    const UiPicture& picture = uiPicture(name);
    Canvas canvas(picture.width, picture.height);
    paintUiPicture(canvas, name);
    canvas.savePng(folder + "/" + name);
}

RgbaImage uiPicturePixels(const std::string& name) {
    const UiPicture& picture = uiPicture(name);
    Canvas canvas(picture.width, picture.height);
    paintUiPicture(canvas, name);
    return rgbaFromSurface(canvas.surface());
}

// The label stands at design (465.1, 127.2) and the white percentage, shown
// with it, at (675.2, 128.4): the picture reaches under the percentage with a
// dark plate, so that the white figures read on the light background. It spans
// design x 195 to 735.
void writeLoadingLabel(const std::string& folder, int frame) {
    Canvas canvas(540, 60);
    cairo_t* cr = canvas.cr();
    fillRounded(cr, {140, 2, 396, 56}, 28, rgb(90, 40, 10, 0.85));
    // Left-aligned, so the dots grow to the right and the word stays put.
    const std::string text = "Loading" + std::string(size_t(frame - 1), '.');
    const double left = 162;
    drawText(cr, text, left + textWidth(cr, text, 40) / 2, 30, 40, kWhite, TextStyle::Outlined,
             rgb(90, 40, 10));
    canvas.savePng(folder + "/" + formatName(kLoadingLabelFormat, frame));
}

void writeHintNumber(const std::string& folder, int count) {
    Canvas canvas(72, 44);
    cairo_t* cr = canvas.cr();
    fillRounded(cr, {2, 2, 68, 40}, 18, rgb(255, 210, 60));
    strokeRounded(cr, {3, 3, 66, 38}, 17, rgb(150, 80, 20), 3);
    const std::string text = std::to_string(count);
    // The plate is 68 wide, and 56 is the width allowed for the digits, which leaves 6 at each
    // side for longer numbers.
    drawText(cr, text, 36, 22, fitTextSize(cr, text, 28, 56), rgb(110, 40, 10));
    canvas.savePng(folder + "/" + formatName(kHintNumberFormat, count));
}

}  // namespace assetgen
