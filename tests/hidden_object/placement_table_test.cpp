/*
 * Checks the table of object places from several sides: exact coordinates for chosen entries, the
 * extremes of x and y, the spacing of objects within a level, and the answer for numbers outside
 * the table. Levels and objects are counted from 1 in calls to getObjectPosition, while kPlacement
 * itself is indexed from 0. The extremes and the spacing are searched over the whole table, so
 * changing one entry can fail those tests even when no listed coordinate has moved.
 */
#include "placement_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

double distance(ObjectPlace a, ObjectPlace b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The closest two objects of one level.
double closestPair(int level) {
    double best = std::numeric_limits<double>::max();
    // j starts after i, so an object is never measured against itself, which would give 0, and
    // each of the 30 * 29 / 2 = 435 pairs is measured once.
    for (int i = 1; i <= kObjectsPerLevel; ++i) {
        for (int j = i + 1; j <= kObjectsPerLevel; ++j) {
            best = std::min(best, distance(getObjectPosition(level, i), getObjectPosition(level, j)));
        }
    }
    return best;
}

struct Place {
    int level;
    int object;
    double x;
    double y;
};

void expectPlaces(const std::vector<Place>& places) {
    for (const Place& p : places) {
        // The comparison is exact, with no tolerance: a coordinate that is recomputed or rounded
        // instead of stored as the same literal can fail here.
        const ObjectPlace got = getObjectPosition(p.level, p.object);
        EXPECT_EQ(got.x, p.x) << "level " << p.level << " object " << p.object;
        EXPECT_EQ(got.y, p.y) << "level " << p.level << " object " << p.object;
    }
}

TEST(PlacementTable, LevelOneStandsWhereItWasLaidOut) {
    const double level1[30][2] = {
        {399.32, 180},   {305.58, 590.4}, {972.62, 182.4}, {343.44, 493.2}, {160.45, 484.8}, {765.3, 604.8},
        {893.3, 615.6},  {555.27, 195.6}, {385.8, 334.8},  {240.68, 344.4}, {671.55, 325.2}, {354.25, 639.6},
        {589.52, 398.4}, {187.49, 210},   {180.28, 397.2}, {237.07, 253.2}, {241.58, 168},   {744.56, 386.4},
        {475.94, 210},   {320, 304.8},    {485.86, 615.6}, {132.51, 152.4}, {312.79, 145.2}, {779.72, 228},
        {941.97, 470.4}, {203.72, 146.4}, {631.89, 640.8}, {640.9, 189.6},  {515.61, 422.4}, {613.86, 142.8},
    };
    std::vector<Place> places;
    for (int n = 1; n <= 30; ++n) {
        // The array counts from 0 and the objects from 1, so object 12 is checked against
        // level1[11], which is (354.25, 639.6).
        places.push_back({1, n, level1[n - 1][0], level1[n - 1][1]});
    }
    expectPlaces(places);
}

TEST(PlacementTable, LastObjectsAndTheStartOfLevelThirty) {
    expectPlaces({
        {2, 30, 963.61, 222},
        {3, 30, 843.72, 315.6},
        {4, 30, 628.28, 194.4},
        {5, 30, 914.03, 724.8},
        {10, 30, 350.65, 632.4},
        {11, 30, 93.75, 268.8},
        {20, 30, 741.86, 462},
        {28, 30, 865.35, 380.4},
        {29, 30, 352.45, 668.4},
        {30, 30, 824.79, 306},
        {30, 1, 746.37, 276},
        {30, 2, 373.18, 596.4},
        {30, 3, 546.25, 360},
        {30, 4, 18.93, 242.4},
        {30, 5, 153.24, 642},
    });
}

TEST(PlacementTable, ExtremesLieAtTheirNamedEntriesOnly) {
    struct Extreme {
        const char* what;
        int level;
        int object;
        double value;
        // A plain function pointer is enough because the lambdas below capture nothing; one that
        // captured a variable would not convert to it.
        double (*of)(ObjectPlace);
        bool lowest;
    };
    const Extreme extremes[] = {
        {"smallest x", 12, 9, 11.72, [](ObjectPlace p) { return p.x; }, true},
        {"largest x", 2, 12, 1011.38, [](ObjectPlace p) { return p.x; }, false},
        {"smallest y", 5, 15, 130.8, [](ObjectPlace p) { return p.y; }, true},
        {"largest y", 19, 29, 748.8, [](ObjectPlace p) { return p.y; }, false},
    };
    for (const Extreme& e : extremes) {
        EXPECT_EQ(e.of(getObjectPosition(e.level, e.object)), e.value) << e.what;
        for (int level = 1; level <= kHiddenLevelCount; ++level) {
            for (int object = 1; object <= kObjectsPerLevel; ++object) {
                // The named entry has to be left out, since it would fail the strict comparison
                // with its own value.
                if (level == e.level && object == e.object) {
                    continue;
                }
                const double v = e.of(getObjectPosition(level, object));
                // Strict on both sides, so a tie fails too: a second object at x = 11.72 would
                // break the claim that the smallest x belongs to level 12, object 9 alone.
                EXPECT_TRUE(e.lowest ? v > e.value : v < e.value)
                    << e.what << " beaten by level " << level << " object " << object << ": " << v;
            }
        }
    }
}

TEST(PlacementTable, ClosestPairIsTwentyPointNineApartInLevelEleven) {
    // The distance comes out of a square root, so it is compared within 1e-9. The other levels
    // must exceed 20.9 by more than 1e-6, a margin wide enough that rounding cannot decide the
    // result.
    EXPECT_NEAR(closestPair(11), 20.9, 1e-9);
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        if (level != 11) {
            // No two objects at one place, and none closer than the pair of level 11.
            EXPECT_GT(closestPair(level), 20.9 + 1e-6) << "level " << level;
        }
    }
}

TEST(PlacementTable, SameLevelAlwaysGivesTheSamePlaces) {
    for (int object = 1; object <= kObjectsPerLevel; ++object) {
        const ObjectPlace a = getObjectPosition(7, object);
        // Level 7 is row 6 and object n is column n - 1. Reading the array directly ties the
        // function's counting from 1 to the table's counting from 0.
        const ObjectPlace b = kPlacement[6][object - 1];
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
}

TEST(PlacementTable, OutsideTheLevelsThereIsNoPlace) {
    // Only the first entry spells out std::pair; the element type is deduced from it and the bare
    // braces after it follow. The pairs step just past each end of both ranges, and one has a
    // negative level.
    for (auto [level, object] : {std::pair{0, 1}, {31, 1}, {1, 0}, {1, 31}, {-3, 5}}) {
        EXPECT_FALSE(hasObjectPosition(level, object));
        const ObjectPlace p = getObjectPosition(level, object);
        // The origin cannot be mistaken for a real place, because the smallest x in the table is
        // 11.72 and the smallest y is 130.8.
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
    }
    EXPECT_TRUE(hasObjectPosition(1, 1));
    EXPECT_TRUE(hasObjectPosition(30, 30));
}

}  // namespace
