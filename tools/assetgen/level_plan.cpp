#include "level_plan.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "asset_names.h"
#include "placement_table.h"

namespace assetgen {

double objectSize(int level, int object) {
    // Each object keeps the size its picture has always had, 50 to 64 units, so
    // that its tap box stays as large as players know it.
    std::mt19937 rng(unsigned(level) * 7919u + 100u + unsigned(object));
    return kSmallestObject +
           std::uniform_real_distribution<double>(0, 1)(rng) * (kLargestObject - kSmallestObject);
}

int PlannedObject::spriteSide() const {
    return int(std::ceil(size * 1.25));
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
        plan.objects.push_back(o);
    }
    return plan;
}

}  // namespace assetgen
