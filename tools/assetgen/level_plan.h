#pragma once
// What a hidden-object level shows before any of it is painted: its theme, its
// difficulty, and each of its thirty objects with its shape, size and tilt at the
// place the game's placement table gives it.

#include <vector>

#include "hunt_difficulty.h"
#include "hunt_themes.h"
#include "object_shapes.h"
#include "rgba_image.h"

namespace assetgen {

struct PlannedObject {
    int number = 0;  // 1..30
    const ObjectShape* shape = nullptr;
    double x = 0.0;  // the centre of its picture in picture coordinates (y down)
    double y = 0.0;
    double size = 0.0;     // the side of the square it is drawn in, design units
    double degrees = 0.0;  // its tilt in the picture; the panel shows it upright

    // Its picture is cut to the drawing, so that the picture's box, which takes
    // the taps, is no larger than what the player sees: the picture's size, and
    // where the centre of the drawing's square lies in it.
    int spriteWidth = 0;
    int spriteHeight = 0;
    double squareX = 0.0;
    double squareY = 0.0;

    /// The picture's box in the level's picture, centred on (x, y).
    Box spriteBox() const {
        return {x - spriteWidth / 2.0, y - spriteHeight / 2.0, double(spriteWidth), double(spriteHeight)};
    }
    /// The square the drawing is made in, where it lies in the level's picture.
    Box box() const {
        const Box s = spriteBox();
        return {s.x + squareX - size / 2, s.y + squareY - size / 2, size, size};
    }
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

// Objects are 50 to 64 design units square in the picture, except where one
// stands so close to a later object of its sub-level that it must shrink to
// leave that one findable, down to 36.
inline constexpr double kSmallestObject = 50.0;
inline constexpr double kLargestObject = 64.0;
inline constexpr double kShrunkObject = 36.0;
/// The side of object `object`'s square in level `level`'s picture before any
/// shrinking.
double objectSize(int level, int object);

/// Sizes `object`'s picture to its drawing (sets spriteWidth, spriteHeight,
/// squareX and squareY from its shape, size and tilt).
void cutToDrawing(PlannedObject& object);

/// Draws `object`'s outline into a picture of its sprite's size: alpha only,
/// in the pixels its picture will cover.
RgbaImage drawingMask(const PlannedObject& object);

}  // namespace assetgen
