#include "hidden_art.h"

#include "asset_names.h"
#include "furniture.h"
#include "placement_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace assetgen {

namespace {

// Bright colours for the objects; the scenes behind them are washed out so the
// objects stand out from the clutter.
const Colour kObjectColours[] = {
    rgb(230, 60, 60),   rgb(250, 160, 30), rgb(250, 220, 40), rgb(90, 190, 70),  rgb(40, 170, 200),
    rgb(70, 100, 220),  rgb(160, 80, 210), rgb(240, 100, 170), rgb(150, 95, 50), rgb(30, 150, 130),
    rgb(200, 200, 210), rgb(250, 130, 100),
};
constexpr int kColourCount = int(std::size(kObjectColours));

enum class Scene { Indoor, Outdoor };

struct Theme {
    Scene kind;
    Colour top;     // wall or sky
    Colour bottom;  // floor or ground
    double horizon; // picture y where the floor or ground begins
};

const Theme kThemes[] = {
    {Scene::Indoor, rgb(230, 210, 180), rgb(160, 115, 80), 470},   // parlour
    {Scene::Outdoor, rgb(140, 200, 240), rgb(120, 180, 90), 380},  // garden
    {Scene::Indoor, rgb(200, 220, 210), rgb(200, 190, 170), 480},  // kitchen
    {Scene::Outdoor, rgb(250, 200, 150), rgb(230, 210, 150), 420}, // beach at dusk
    {Scene::Indoor, rgb(180, 150, 120), rgb(120, 90, 65), 500},    // attic
    {Scene::Outdoor, rgb(120, 170, 210), rgb(80, 140, 80), 340},   // forest
    {Scene::Indoor, rgb(210, 190, 220), rgb(150, 120, 160), 470},  // toy room
    {Scene::Outdoor, rgb(200, 220, 240), rgb(190, 180, 160), 400}, // market square
    {Scene::Indoor, rgb(170, 190, 200), rgb(110, 100, 95), 490},   // workshop
    {Scene::Indoor, rgb(220, 200, 160), rgb(140, 90, 60), 460},    // library
};

std::mt19937 levelRandom(int level, unsigned salt) { return std::mt19937(unsigned(level) * 7919u + salt); }

void tree(cairo_t* cr, double x, double base, double h, Colour leaves) {
    fillRounded(cr, {x - h * 0.05, base - h * 0.5, h * 0.1, h * 0.5}, 3, rgb(120, 85, 55));
    for (int k = 0; k < 4; ++k) {
        fillCircle(cr, x + (k - 1.5) * h * 0.12, base - h * (0.55 + 0.1 * (k % 2)), h * 0.22, shade(leaves, 0.85 + 0.08 * k));
    }
    fillCircle(cr, x, base - h * 0.8, h * 0.2, shade(leaves, 1.1));
}

void bush(cairo_t* cr, double x, double base, double w, Colour c) {
    for (int k = 0; k < 3; ++k) {
        fillEllipse(cr, x + (k - 1) * w * 0.3, base - w * 0.25, w * 0.32, w * 0.28, shade(c, 0.9 + 0.1 * k));
    }
}

void cottage(cairo_t* cr, double x, double base, double w, Colour wallColour, Colour roof) {
    fillRounded(cr, {x, base - w * 0.6, w, w * 0.6}, 2, wallColour);
    cairo_move_to(cr, x - 10, base - w * 0.6);
    cairo_line_to(cr, x + w / 2, base - w * 1.0);
    cairo_line_to(cr, x + w + 10, base - w * 0.6);
    cairo_close_path(cr);
    setColour(cr, roof);
    cairo_fill(cr);
    fillRounded(cr, {x + w * 0.4, base - w * 0.32, w * 0.2, w * 0.32}, 2, shade(roof, 0.7));
    fillRounded(cr, {x + w * 0.1, base - w * 0.48, w * 0.2, w * 0.16}, 2, rgb(200, 230, 250));
    fillRounded(cr, {x + w * 0.7, base - w * 0.48, w * 0.2, w * 0.16}, 2, rgb(200, 230, 250));
}

void paintOutdoor(cairo_t* cr, const Theme& t, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    fillRoundedGradient(cr, {0, 0, 1024, t.horizon}, 0, shade(t.top, 0.9), shade(t.top, 1.25));
    fillCircle(cr, 120 + u(rng) * 780, 80 + u(rng) * 80, 50, rgb(255, 230, 140));
    for (int c = 0; c < 5; ++c) {
        const double x = u(rng) * 1024, y = 40 + u(rng) * (t.horizon * 0.4);
        for (int k = 0; k < 3; ++k) {
            fillEllipse(cr, x + k * 35, y - (k == 1 ? 12 : 0), 40, 22, rgb(255, 255, 255, 0.85));
        }
    }
    // Strings of little flags across the sky.
    for (int k = 0; k < 2; ++k) {
        const double y0 = 60 + k * 110 + u(rng) * 40, sag = 50 + u(rng) * 40;
        for (double x = 0; x < 1024; x += 34) {
            const double t = x / 1024, y = y0 + sag * 4 * t * (1 - t);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 26, y + 2);
            cairo_line_to(cr, x + 13, y + 30);
            cairo_close_path(cr);
            setColour(cr, mix(kObjectColours[size_t(x / 34 + k) % kColourCount], rgb(255, 255, 255), 0.45));
            cairo_fill(cr);
        }
    }
    // Distant hills, then the ground.
    for (int k = 0; k < 4; ++k) {
        fillEllipse(cr, k * 320 + u(rng) * 100, t.horizon + 20, 260, 110 + u(rng) * 60, shade(t.bottom, 0.75 + 0.05 * k));
    }
    fillRoundedGradient(cr, {0, t.horizon, 1024, 768 - t.horizon}, 0, t.bottom, shade(t.bottom, 0.8));
    // Houses and trees along the horizon, then bushes, rocks and flowers nearer.
    for (int k = 0; k < 4; ++k) {
        cottage(cr, 40 + k * 250 + u(rng) * 60, t.horizon + 30, 110 + u(rng) * 40,
                mix(rgb(240, 230, 210), kObjectColours[(k * 5) % kColourCount], 0.25), shade(kObjectColours[(k * 3 + 1) % kColourCount], 0.8));
    }
    for (int k = 0; k < 9; ++k) {
        tree(cr, u(rng) * 1024, t.horizon + 60 + u(rng) * 80, 180 + u(rng) * 140, mix(rgb(70, 140, 60), t.bottom, 0.3));
    }
    // A fence across the middle.
    const double fenceY = t.horizon + 150 + u(rng) * 40;
    line(cr, 0, fenceY - 40, 1024, fenceY - 40, rgb(235, 225, 205), 8);
    for (double x = 10; x < 1024; x += 38) {
        fillRounded(cr, {x, fenceY - 70, 18, 70}, 4, rgb(240, 232, 215));
    }
    for (int k = 0; k < 14; ++k) {
        bush(cr, u(rng) * 1024, t.horizon + 120 + u(rng) * (768 - t.horizon - 120), 90 + u(rng) * 80, mix(rgb(90, 150, 70), t.bottom, 0.2));
    }
    for (int k = 0; k < 18; ++k) {
        fillEllipse(cr, u(rng) * 1024, t.horizon + 60 + u(rng) * (768 - t.horizon), 26 + u(rng) * 30, 14 + u(rng) * 14, rgb(150, 145, 140));
    }
    for (int k = 0; k < 90; ++k) {
        const double x = u(rng) * 1024, y = t.horizon + 40 + u(rng) * (768 - t.horizon);
        line(cr, x, y, x, y - 14, rgb(70, 130, 60), 2);
        fillCircle(cr, x, y - 16, 5, mix(kObjectColours[k % kColourCount], rgb(255, 255, 255), 0.3));
    }
}

void paintIndoor(cairo_t* cr, const Theme& t, int level, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    const int style = 1 + level % 3;
    paintFurniture(cr, Furniture::Wall, rectFrame({0, 0, 1024, t.horizon + 10}),
                   {t.top, shade(t.top, 0.85), shade(t.top, 0.7), style});
    paintFurniture(cr, Furniture::Floor, rectFrame({0, t.horizon, 1024, 768 - t.horizon}),
                   {t.bottom, shade(t.bottom, 0.8), shade(t.bottom, 0.6), 1 + (level + 1) % 3});
    auto some = [&](Colour base) { return mix(base, kObjectColours[size_t(u(rng) * kColourCount) % kColourCount], 0.35); };
    auto lookOf = [&](Colour base) { return Look{some(base), some(rgb(120, 80, 50)), some(rgb(200, 150, 80)), 1 + int(u(rng) * 3) % 3}; };
    // Along the wall: windows with curtains, shelves, pictures, a clock.
    paintFurniture(cr, Furniture::Window, rectFrame({60 + u(rng) * 100, 70, 200, 240}), lookOf(rgb(140, 190, 230)));
    paintFurniture(cr, Furniture::Curtains, rectFrame({40 + u(rng) * 100, 50, 240, 220}), lookOf(rgb(170, 60, 70)));
    paintFurniture(cr, Furniture::Bookcase, rectFrame({700 + u(rng) * 60, 60, 260, t.horizon + 40}), lookOf(rgb(150, 100, 60)));
    paintFurniture(cr, Furniture::Picture, rectFrame({380 + u(rng) * 80, 60, 220, 150}), lookOf(rgb(110, 160, 80)));
    paintFurniture(cr, Furniture::WallClock, rectFrame({320, 240, 100, 100}), lookOf(rgb(150, 100, 60)));
    paintFurniture(cr, Furniture::WallShelf, rectFrame({470 + u(rng) * 60, 250, 200, 110}), lookOf(rgb(160, 110, 70)));
    // On the floor: the big pieces, then piles of things in front.
    paintFurniture(cr, Furniture::Sofa, rectFrame({260 + u(rng) * 60, t.horizon - 120, 380, 220}), lookOf(rgb(170, 70, 60)));
    paintFurniture(cr, Furniture::Chest, rectFrame({20, t.horizon - 160, 180, 260}), lookOf(rgb(170, 120, 80)));
    paintFurniture(cr, Furniture::Plant, rectFrame({640, t.horizon - 140, 110, 260}), lookOf(rgb(80, 150, 70)));
    paintFurniture(cr, Furniture::CoffeeTable, rectFrame({380 + u(rng) * 80, t.horizon + 60, 260, 130}), lookOf(rgb(160, 110, 70)));
    paintFurniture(cr, Furniture::Rug, rectFrame({120, 660, 780, 100}), lookOf(rgb(160, 60, 60)));
    for (int k = 0; k < 6; ++k) {
        paintFurniture(cr, Furniture::Books, rectFrame({u(rng) * 900, t.horizon + 40 + u(rng) * (700 - t.horizon), 110, 70}), lookOf(rgb(170, 50, 45)));
    }
    for (int k = 0; k < 10; ++k) {
        const double x = u(rng) * 960, y = t.horizon + 60 + u(rng) * (768 - t.horizon - 80);
        fillRounded(cr, {x, y, 50 + u(rng) * 40, 36 + u(rng) * 30}, 3, some(rgb(190, 150, 110)));
        strokeRounded(cr, {x, y, 50, 36}, 3, rgb(100, 70, 50, 0.5), 2);
    }
    paintFurniture(cr, Furniture::CeilingLamp, rectFrame({560 + u(rng) * 100, 0, 90, 150}), lookOf(rgb(230, 190, 90)));
}

}  // namespace

HiddenObjectLook hiddenObjectLook(int level, int object) {
    // A fixed shuffle per level picks thirty different shapes for its objects.
    const auto& shapes = objectShapes();
    std::vector<int> order(shapes.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 shuffle = levelRandom(level, 1);
    std::shuffle(order.begin(), order.end(), shuffle);
    std::mt19937 rng = levelRandom(level, 100u + unsigned(object));
    std::uniform_real_distribution<double> u(0, 1);
    HiddenObjectLook look;
    look.shape = &shapes[size_t(order[size_t(object - 1)])];
    const int colour = (object * 5 + level * 3) % kColourCount;
    look.colours.main = kObjectColours[colour];
    look.colours.second = kObjectColours[(colour + 4) % kColourCount];
    look.size = 50 + u(rng) * 14;
    look.degrees = (u(rng) - 0.5) * 40;
    return look;
}

void paintHiddenBackground(cairo_t* cr, int level) {
    const Theme& theme = kThemes[size_t(level - 1) % std::size(kThemes)];
    std::mt19937 rng = levelRandom(level, 7);
    if (theme.kind == Scene::Indoor) {
        paintIndoor(cr, theme, level, rng);
    } else {
        paintOutdoor(cr, theme, rng);
    }
    // A soft shadow where each object stands, so the objects sit in the scene;
    // outdoors, not under the ones in the sky, which have nothing to stand on.
    for (int object = 1; object <= kObjectsPerHiddenLevel; ++object) {
        const ObjectPlace place = getObjectPosition(level, object);
        const double size = hiddenObjectLook(level, object).size;
        const double footY = 768 - place.y + size * 0.42;
        if (theme.kind == Scene::Outdoor && footY < theme.horizon) {
            continue;
        }
        fillEllipse(cr, place.x, footY, size * 0.45, size * 0.12, rgb(40, 30, 20, 0.25));
    }
    // Wash the scene out a little so the bright, outlined objects read against it.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    setColour(cr, rgb(250, 245, 235, 0.22));
    cairo_fill(cr);
}

void writeHiddenBackground(const std::string& folder, int level) {
    Canvas canvas(1024, 768);
    paintHiddenBackground(canvas.cr(), level);
    canvas.savePng(folder + "/" + formatName(kHiddenBackgroundFormat, level));
}

void writeHiddenObjects(const std::string& folder, int level) {
    for (int object = 1; object <= kObjectsPerHiddenLevel; ++object) {
        const HiddenObjectLook look = hiddenObjectLook(level, object);
        // Room for the tilt round the square.
        const int side = int(std::ceil(look.size * 1.25));
        Canvas inPicture(side, side);
        drawObject(inPicture.cr(), *look.shape, look.colours,
                   {(side - look.size) / 2, (side - look.size) / 2, look.size, look.size}, look.degrees);
        inPicture.savePng(folder + "/" + formatName(kHiddenObjectFormat, level, object));
        // The panel shows it upright within 100 x 85, the slot's limit.
        Canvas onPanel(96, 84);
        drawObject(onPanel.cr(), *look.shape, look.colours, {8, 2, 80, 80}, 0);
        onPanel.savePng(folder + "/" + formatName(kPanelObjectFormat, level, object));
    }
}

}  // namespace assetgen
