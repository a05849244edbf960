// Every hidden object of the built pack can be told from the picture it stands
// in. The measure (object_visibility.h) is the median, over the object sprite's
// opaque pixels, of the CIEDE2000 difference between the screen with the object
// and without it, with the sprite centred where the placement table puts it.
//
// The floor is 10: two flat colours 10 apart are plainly different side by side
// (about 1 is the least an eye tells apart), so an object whose body differs that
// much from what it covers, over at least half its pixels, can be seen once looked
// at, however well its colours suit the scene. An object painted in the colours
// under it scores 0 and fails, whatever its outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "asset_names.h"
#include "colour_difference.h"
#include "generated_pack.h"
#include "object_visibility.h"
#include "placement_table.h"

using namespace assetgen;

namespace {

constexpr double kFindableFloor = 10.0;
// An object shrunk to a speck would not be findable either: the thinnest shape (a
// spoon) at the smallest size covers some 370 pixels, a speck far fewer.
constexpr int kFewestPixels = 250;

struct Measured {
    int level = 0;
    int object = 0;
    Visibility visibility;
};

std::vector<Measured> measureLevel(int level) {
    std::vector<Measured> out;
    const RgbaImage background = loadPackPicture(formatName(kHiddenBackgroundFormat, level));
    for (int object = 1; object <= kObjectsPerLevel; ++object) {
        const RgbaImage sprite = loadPackPicture(formatName(kHiddenObjectFormat, level, object));
        const ObjectPlace place = getObjectPosition(level, object);
        const PixelOrigin origin = spriteOrigin(place.x, place.y, sprite.width, sprite.height);
        out.push_back({level, object, objectVisibility(background, sprite, origin)});
    }
    return out;
}

// Every object of the pack, measured once for all the tests below.
const std::vector<Measured>& allObjects() {
    static const std::vector<Measured> all = [] {
        std::vector<Measured> v;
        for (int level = 1; level <= kHiddenLevelCount; ++level) {
            const auto one = measureLevel(level);
            v.insert(v.end(), one.begin(), one.end());
        }
        return v;
    }();
    return all;
}

double meanVisibility(int firstLevel, int lastLevel) {
    double sum = 0;
    int count = 0;
    for (const Measured& m : allObjects()) {
        if (m.level >= firstLevel && m.level <= lastLevel) {
            sum += m.visibility.median;
            ++count;
        }
    }
    return sum / count;
}

TEST(PackVisibility, EveryHiddenObjectStandsOutFromThePictureUnderIt) {
    const auto& all = allObjects();
    ASSERT_EQ(all.size(), size_t(kHiddenLevelCount * kObjectsPerLevel));
    const Measured* lowest = &all.front();
    for (const Measured& m : all) {
        EXPECT_GE(m.visibility.pixels, kFewestPixels) << "level " << m.level << " object " << m.object;
        EXPECT_GE(m.visibility.median, kFindableFloor) << "level " << m.level << " object " << m.object;
        if (m.visibility.median < lowest->visibility.median) {
            lowest = &m;
        }
    }
    std::cout << "lowest visibility " << lowest->visibility.median << " (level " << lowest->level
              << ", object " << lowest->object << ")\n";
}

TEST(PackVisibility, AnObjectCamouflagedToInvisibleWouldFail) {
    // The hardest level's first object, repainted in the picture's own colours
    // under it (a shade off, as a careless artist might), no longer counts.
    const int level = kHiddenLevelCount, object = 1;
    const RgbaImage background = loadPackPicture(formatName(kHiddenBackgroundFormat, level));
    RgbaImage sprite = loadPackPicture(formatName(kHiddenObjectFormat, level, object));
    const ObjectPlace place = getObjectPosition(level, object);
    const PixelOrigin origin = spriteOrigin(place.x, place.y, sprite.width, sprite.height);
    ASSERT_GE(objectVisibility(background, sprite, origin).median, kFindableFloor);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            if (!background.contains(origin.x + x, origin.y + y)) {
                continue;
            }
            const std::uint8_t* under = background.at(origin.x + x, origin.y + y);
            std::uint8_t* p = sprite.at(x, y);
            for (int c = 0; c < 3; ++c) {
                p[c] = std::uint8_t(std::min(255, under[c] + 6));
            }
        }
    }
    const Visibility camouflaged = objectVisibility(background, sprite, origin);
    EXPECT_GT(camouflaged.pixels, kFewestPixels);
    EXPECT_LT(camouflaged.median, kFindableFloor);
}

TEST(PackVisibility, EarlyLevelsShowTheirObjectsMoreClearlyThanLateOnes) {
    const double first = meanVisibility(1, 5), middle = meanVisibility(13, 17), last = meanVisibility(26, 30);
    std::cout << "mean visibility: levels 1-5 " << first << ", 13-17 " << middle << ", 26-30 " << last
              << "\n";
    EXPECT_GT(first, middle);
    EXPECT_GT(middle, last);
    EXPECT_GT(first, 1.6 * last);
}

}  // namespace
