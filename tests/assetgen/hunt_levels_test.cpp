// What the hidden-object levels are made of before any pixel is judged: thirty
// distinct shapes per level that the scenery never repeats, a difficulty that
// grows with the level, and scenery under every object's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include "hidden_art.h"
#include "hunt_difficulty.h"
#include "level_plan.h"
#include "placement_table.h"
#include "tap_layout.h"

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

TEST(HuntLevels, ObjectsKeepTheirSizeUnlessTheyStandInALaterOnesWay) {
    int shrunk = 0;
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        const LevelPlan plan = levelPlan(level);
        for (const PlannedObject& o : plan.objects) {
            EXPECT_GE(o.size, kShrunkObject) << "level " << level << " object " << o.number;
            EXPECT_LE(o.size, objectSize(level, o.number)) << "level " << level << " object " << o.number;
            shrunk += o.size < objectSize(level, o.number);
            EXPECT_GE(foundShare(plan, o.number), kFindableShare)
                << "level " << level << " object " << o.number;
        }
    }
    // The places keep most objects apart; only the close ones give way.
    EXPECT_LT(shrunk, kHiddenLevelCount * kObjectsPerLevel / 20);
    std::cout << shrunk << " objects drawn smaller to leave a later one findable\n";
}

TEST(HuntLevels, TheTightestPairLeavesTheLaterObjectFindable) {
    // Level 11's objects 7 and 8 stand 20.9 apart: at full size 8 would lie
    // wholly in 7's box, and a tap on it would find 7.
    LevelPlan plan = levelPlan(11);
    EXPECT_LT(plan.objects[6].size, objectSize(11, 7));
    EXPECT_GE(foundShare(plan, 8), kFindableShare);
    PlannedObject& moon = plan.objects[6];
    moon.size = objectSize(11, 7);
    cutToDrawing(moon);
    EXPECT_LT(foundShare(plan, 8), 0.5);
}

TEST(HuntLevels, ObjectPicturesAreCutToTheirDrawing) {
    for (int level : {1, 11, 30}) {
        for (const PlannedObject& o : levelPlan(level).objects) {
            const RgbaImage mask = drawingMask(o);
            bool left = false, right = false, top = false, bottom = false;
            for (int y = 0; y < mask.height; ++y) {
                left = left || mask.at(0, y)[3] > 0;
                right = right || mask.at(mask.width - 1, y)[3] > 0;
            }
            for (int x = 0; x < mask.width; ++x) {
                top = top || mask.at(x, 0)[3] > 0;
                bottom = bottom || mask.at(x, mask.height - 1)[3] > 0;
            }
            EXPECT_TRUE(left && right && top && bottom) << "level " << level << " object " << o.number;
            // The drawing is made in its square, turned by its tilt.
            EXPECT_LE(std::max(o.spriteWidth, o.spriteHeight), o.size * 1.42 + 4);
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
