#include "level_plan.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "asset_names.h"
#include "placement_table.h"
#include "tap_layout.h"

namespace assetgen {

double objectSize(int level, int object) {
    // Each object has a size of its own, 50 to 64 units, the same in every build.
    std::mt19937 rng(unsigned(level) * 7919u + 100u + unsigned(object));
    return kSmallestObject +
           std::uniform_real_distribution<double>(0, 1)(rng) * (kLargestObject - kSmallestObject);
}

namespace {

// The colours do not matter to the outline; any opaque pair will do.
ObjectColours outlineColours() {
    return sceneColours(rgb(128, 128, 128), rgb(64, 64, 64));
}

}  // namespace

void cutToDrawing(PlannedObject& o) {
    // Room for the square turned any way and for strokes that leave its box.
    const int side = int(std::ceil(o.size * 1.6)) + 8;
    Canvas canvas(side, side);
    drawObject(canvas.cr(), *o.shape, outlineColours(),
               {(side - o.size) / 2, (side - o.size) / 2, o.size, o.size}, o.degrees);
    const RgbaImage drawn = rgbaFromSurface(canvas.surface());
    int left = side, right = -1, top = side, bottom = -1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (drawn.at(x, y)[3] == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0 || left == 0 || top == 0 || right == side - 1 || bottom == side - 1) {
        throw std::runtime_error(std::string("the drawing of ") + o.shape->name +
                                 " leaves its measuring canvas");
    }
    o.spriteWidth = right - left + 1;
    o.spriteHeight = bottom - top + 1;
    // The same fraction of a pixel as on the measuring canvas, so the sprite
    // shows exactly the pixels measured.
    o.squareX = side / 2.0 - left;
    o.squareY = side / 2.0 - top;
}

RgbaImage drawingMask(const PlannedObject& o) {
    Canvas canvas(o.spriteWidth, o.spriteHeight);
    drawObject(canvas.cr(), *o.shape, outlineColours(),
               {o.squareX - o.size / 2, o.squareY - o.size / 2, o.size, o.size}, o.degrees);
    return rgbaFromSurface(canvas.surface());
}

LevelPlan levelPlan(int level) {
    LevelPlan plan;
    plan.level = level;
    plan.theme = &huntTheme(level);
    plan.difficulty = huntDifficulty(level);
    plan.time = timeOfDay(level);
    for (const char* name : plan.theme->ornaments) {
        plan.ornaments.push_back(&objectShape(name));
    }
    // The thirty shapes that are not the theme's ornaments, in a fixed order of
    // the level's own.
    std::vector<const ObjectShape*> hidden;
    for (const auto& shape : objectShapes()) {
        if (std::find(plan.ornaments.begin(), plan.ornaments.end(), &shape) == plan.ornaments.end()) {
            hidden.push_back(&shape);
        }
    }
    std::mt19937 rng(unsigned(level) * 7919u + 1u);
    std::shuffle(hidden.begin(), hidden.end(), rng);
    std::uniform_real_distribution<double> u(0, 1);
    for (int n = 1; n <= kObjectsPerHiddenLevel; ++n) {
        const ObjectPlace place = getObjectPosition(level, n);
        PlannedObject o;
        o.number = n;
        o.shape = hidden[size_t(n - 1)];
        o.x = place.x;
        o.y = 768.0 - place.y;
        o.size = objectSize(level, n);
        o.degrees = (u(rng) * 2 - 1) * plan.difficulty.maxTilt;
        cutToDrawing(o);
        plan.objects.push_back(o);
    }
    keepListedObjectsFindable(plan);
    return plan;
}

}  // namespace assetgen
