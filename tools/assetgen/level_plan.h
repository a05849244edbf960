#pragma once
// What a hidden-object level shows before any of it is painted: its theme, its
// difficulty, and each of its thirty objects with its shape, size and tilt at the
// place the game's placement table gives it.

#include <vector>

#include "hunt_difficulty.h"
#include "hunt_themes.h"
#include "object_shapes.h"

namespace assetgen {

struct PlannedObject {
    int number = 0;  // 1..30
    const ObjectShape* shape = nullptr;
    double x = 0.0;  // the centre in picture coordinates (y down)
    double y = 0.0;
    double size = 0.0;     // the side of its square, design units
    double degrees = 0.0;  // its tilt in the picture; the panel shows it upright

    /// The sprite's side: room for the tilt round the square.
    int spriteSide() const;
    Box box() const { return {x - size / 2, y - size / 2, size, size}; }
};

struct LevelPlan {
    int level = 0;
    const HuntTheme* theme = nullptr;
    HuntDifficulty difficulty;
    TimeOfDay time = TimeOfDay::Day;
    std::vector<const ObjectShape*> ornaments;  // the theme's shapes that are never hidden
    std::vector<PlannedObject> objects;         // objects 1..30 in order
};

LevelPlan levelPlan(int level);

// Objects are 50 to 64 design units square in the picture.
inline constexpr double kSmallestObject = 50.0;
inline constexpr double kLargestObject = 64.0;
/// The side of object `object`'s square in level `level`'s picture.
double objectSize(int level, int object);

}  // namespace assetgen
