#pragma once
// Where the thirty objects of every hidden-object level stand in their level's
// picture. Plain data, no engine dependency: the hidden-object scene reads it to
// place "HO_Use_Obj_%d_%d.png", and the asset generator reads the same table to
// draw each picture around the places, so art and play can never disagree.

// The centre of one object picture in the 1024 x 768 design frame (origin bottom
// left, y up), in design units with up to two decimals. The scene multiplies x by
// sx and y by sy and keeps the result as 32-bit floats.
struct ObjectPlace {
    double x = 0.0;
    double y = 0.0;
};

inline constexpr int kHiddenLevelCount = 30;
inline constexpr int kObjectsPerLevel = 30;

/// The whole table: kPlacement[level - 1][object - 1]. Levels and objects count
/// from 1 everywhere else in the game; only this array is indexed from 0.
extern const ObjectPlace kPlacement[kHiddenLevelCount][kObjectsPerLevel];

/// True for level 1..30 and object 1..30.
bool hasObjectPosition(int level, int object);

/// The design-frame centre of `object` (1..30) in hidden level `level` (1..30).
/// Outside those ranges there is no place: the result is (0, 0) and callers that
/// must leave their positions untouched check hasObjectPosition first.
ObjectPlace getObjectPosition(int level, int object);
