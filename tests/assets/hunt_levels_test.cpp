// What the hidden-object levels are made of before any pixel is judged: thirty
// distinct shapes per level that the scenery never repeats, a difficulty that
// grows with the level, and scenery under every object's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "hidden_art.h"
#include "hunt_difficulty.h"
#include "level_plan.h"
#include "placement_table.h"

using namespace assetgen;

namespace {

TEST(HuntLevels, EveryLevelHidesThirtyDistinctShapesThatItsScenerySparesItself) {
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        const LevelPlan plan = levelPlan(level);
        ASSERT_EQ(plan.objects.size(), size_t(kObjectsPerLevel)) << "level " << level;
        std::set<std::string> hidden;
        for (const PlannedObject& o : plan.objects) {
            hidden.insert(o.shape->name);
        }
        EXPECT_EQ(hidden.size(), size_t(kObjectsPerLevel)) << "level " << level << " repeats a shape";
        ASSERT_EQ(plan.ornaments.size(), 6u);
        for (const ObjectShape* ornament : plan.ornaments) {
            EXPECT_FALSE(hidden.count(ornament->name))
                << "level " << level << " hides its own ornament " << ornament->name;
        }
    }
}

TEST(HuntLevels, ObjectsStandWhereThePlacementTablePutsThem) {
    for (int level : {1, 12, 30}) {
        const LevelPlan plan = levelPlan(level);
        for (const PlannedObject& o : plan.objects) {
            const ObjectPlace place = getObjectPosition(level, o.number);
            EXPECT_DOUBLE_EQ(o.x, place.x);
            EXPECT_DOUBLE_EQ(o.y, 768.0 - place.y);
        }
    }
}

TEST(HuntLevels, ObjectsKeepTheirTappableSizeOnEveryLevel) {
    for (int level : {1, 15, 30}) {
        for (const PlannedObject& o : levelPlan(level).objects) {
            EXPECT_GE(o.size, kSmallestObject);
            EXPECT_LE(o.size, kLargestObject);
            // Room round the square for any tilt of the drawing.
            EXPECT_GE(o.spriteSide(), o.size * 1.25);
            EXPECT_LT(o.spriteSide(), o.size * 1.25 + 1);
        }
    }
}

TEST(HuntDifficulty, GrowsWithTheLevel) {
    HuntDifficulty previous = huntDifficulty(1);
    for (int level = 2; level <= kHiddenLevelCount; ++level) {
        const HuntDifficulty d = huntDifficulty(level);
        EXPECT_LT(d.visibility, previous.visibility) << "level " << level;
        EXPECT_GE(d.lookAlikesPerObject, previous.lookAlikesPerObject) << "level " << level;
        EXPECT_GE(d.clutter, previous.clutter) << "level " << level;
        EXPECT_GE(d.maxTilt, previous.maxTilt) << "level " << level;
        EXPECT_GE(d.visibility, d.minimumVisibility) << "level " << level;
        previous = d;
    }
    EXPECT_GT(huntDifficulty(1).visibility, 2 * huntDifficulty(30).visibility);
}

TEST(HuntScenery, EveryObjectStandsOnScenery) {
    // The share of an object's box covered by something painted in front of the
    // bare wall, sky, floor or ground: a shelf, a bush, a cloud, a kite.
    constexpr double kOnScenery = 0.5;
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        const LevelPlan plan = levelPlan(level);
        SceneCanvas scene(plan);
        paintHiddenScenery(scene);
        for (const PlannedObject& o : plan.objects) {
            EXPECT_GE(sceneryUnder(scene, o), kOnScenery)
                << "level " << level << " object " << o.number << " (" << o.shape->name << ") at " << o.x
                << ", " << o.y;
        }
    }
}

}  // namespace
