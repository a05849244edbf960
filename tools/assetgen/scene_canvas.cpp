/*
 * Paints a hidden-object scene on two 1024 x 768 layers and joins them under one light. Painters
 * draw on the base and the scenery, and coverage() reads the scenery's alpha back to tell how full
 * a spot is. Lights are gathered as pools; the light map is built from them on first use and
 * dropped when a light is added or replaced. The random helpers share one generator seeded from
 * the level, so adding or moving a call shifts the draws after it.
 */
#include "scene_canvas.h"

#include <algorithm>
#include <cstdint>

#include "knick_knacks.h"

namespace assetgen {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Sees the premultiplied ARGB32 alpha of one pixel.
unsigned alphaAt(cairo_surface_t* surface, int x, int y) {
    // The stride counts bytes, so the row is found before the cast to 32-bit pixels. Reading the
    // data directly needs a cairo_surface_flush() first, which coverage() does once for its whole
    // loop.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24;
}

}  // namespace

SceneCanvas::SceneCanvas(const LevelPlan& plan)
    : plan_(plan),
      horizon_(plan.theme->horizon),
      base_(kWidth, kHeight),
      scenery_(kWidth, kHeight),
      rng_(unsigned(plan.level) * 104729u + 17u) {
    for (const auto& shape : knickKnacks()) {
        // Only pointers are kept, so the shapes have to outlive the canvas.
        trinkets_.push_back(&shape);
    }
    // The scene's ornaments turn up more often than any one knick-knack.
    for (int twice = 0; twice < 2; ++twice) {
        trinkets_.insert(trinkets_.end(), plan.ornaments.begin(), plan.ornaments.end());
    }
    // rng_ is declared after horizon_ and so does not exist yet when horizon_ is initialised; the
    // random shift has to wait for the constructor body.
    horizon_ += uniform(-20, 20);
    // The picture starts as a wash of the wall colour, so that where two fills
    // meet part way through a row of pixels (the sea at the sand) it stays opaque.
    fillRounded(base_.cr(), {0, 0, double(kWidth), double(kHeight)}, 0, palette().wall);
}

double SceneCanvas::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

int SceneCanvas::pick(int count) {
    // Both ends are inclusive, hence count - 1; count must be at least 1.
    return std::uniform_int_distribution<int>(0, count - 1)(rng_);
}

bool SceneCanvas::chance(double p) {
    return uniform(0, 1) < p;
}

Colour SceneCanvas::anyColour() {
    const Colour c = palette().colours[size_t(pick(int(palette().colours.size())))];
    return shade(c, uniform(0.85, 1.12));
}

void SceneCanvas::addLamp(double x, double y, double radius) {
    static constexpr double kStrength[] = {0.04, 0.12, 0.36};
    // The table is indexed by the numeric value of the time of day, so its order has to follow
    // that enum.
    light_.pools.push_back({x, y, radius, rgb(255, 214, 150), kStrength[int(time())]});
    lightMap_.reset();
}

void SceneCanvas::addDaylight(double x, double y, double radius) {
    static constexpr double kStrength[] = {0.12, 0.26, 0.0};
    light_.pools.push_back({x, y, radius, rgb(255, 240, 210), kStrength[int(time())]});
    lightMap_.reset();
}

void SceneCanvas::setLight(const SceneLight& light) {
    // This replaces the pools too, so lamps and daylight added earlier are lost; set the light
    // before adding them.
    light_ = light;
    lightMap_.reset();
}

const LightMap& SceneCanvas::lightMap() const {
    // A reference handed out earlier dangles once a light is added or set, because that destroys
    // the map.
    if (!lightMap_) {
        lightMap_ = std::make_unique<LightMap>(light_);
    }
    return *lightMap_;
}

double SceneCanvas::coverage(Box box) const {
    cairo_surface_t* surface = scenery_.surface();
    cairo_surface_flush(surface);
    const int x0 = std::max(0, int(box.x)), x1 = std::min(kWidth, int(box.right()));
    const int y0 = std::max(0, int(box.y)), y1 = std::min(kHeight, int(box.bottom()));
    int covered = 0, total = 0;
    // Every second pixel in both directions is enough for a share: a 10 x 10 box at (0, 0) takes
    // 25 samples, and 20 of them at least half opaque give 0.8.
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            ++total;
            covered += alphaAt(surface, x, y) >= 128;
        }
    }
    // A box wholly outside the picture has no samples and counts as covered.
    return total == 0 ? 1.0 : double(covered) / total;
}

const ObjectShape& SceneCanvas::anyTrinket() {
    return *trinkets_[size_t(pick(int(trinkets_.size())))];
}

void SceneCanvas::placeTrinket(const ObjectShape& shape, Box box, Colour main, Colour second,
                               double degrees) {
    drawObject(scenery(), shape, sceneColours(main, second), box, degrees);
}

void SceneCanvas::placeTrinket(double cx, double bottom, double height) {
    // Shapes fill about 80% of their box, so the box is a little taller.
    const double side = height * 1.15;
    Colour main = anyColour(), second = anyColour();
    // For a height of 100 the box is 115 high and ends 5.75 below `bottom`, which makes up for the
    // blank margin under the shape.
    placeTrinket(anyTrinket(), {cx - side / 2, bottom - side * 0.95, side, side}, main, second,
                 uniform(-12, 12));
}

void SceneCanvas::fillWithTrinkets(Box space) {
    const double density = difficulty().clutter;
    double x = space.x + uniform(0, space.h * 0.4);
    while (x < space.right() - space.h * 0.5) {
        const double height = space.h * uniform(0.55, 0.95);
        if (chance(density)) {
            placeTrinket(x + height / 2, space.bottom(), height);
        }
        // The step is taken whether or not something was placed, so a failed chance leaves a gap.
        // It scales with space.h, which must be above zero or x would never reach the end.
        x += height * uniform(0.7, 1.1);
    }
}

void SceneCanvas::paintLit(Canvas& target) const {
    cairo_t* cr = target.cr();
    cairo_set_source_surface(cr, base_.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, scenery_.surface(), 0, 0);
    cairo_paint(cr);
    // Lighting comes last, over the joined layers, so wall and scenery at one spot get the same
    // multiplier.
    lightMap().apply(target.surface(), 0, 0);
}

RgbaImage SceneCanvas::litPicture() const {
    Canvas picture(kWidth, kHeight);
    paintLit(picture);
    return rgbaFromSurface(picture.surface());
}

}  // namespace assetgen
