// A tap on a listed object's drawing finds that object. The scene stands every
// object picture centred on its place (design scale, which is 1 in the design
// frame the game lays out in) and, on a tap, first asks the hint button's box
// (a tap there takes the tap guard, so no object is found), then the ten objects
// of the sub-level in ascending order: the first whose picture's box holds the
// point decides. So a listed object is found only where its drawing lies outside
// the boxes of the lower-numbered objects of its sub-level, all still in place
// until the player finds them, and outside the hint button.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "asset_names.h"
#include "generated_pack.h"
#include "placement_table.h"

using namespace assetgen;

namespace {

// Where the scene stands the hint button's (invisible) hit area, at scale 1.
constexpr double kHintButtonX = 953.69, kHintButtonY = 62.4;
// At least this share of a listed object's drawing must find it.
constexpr double kFoundShare = 0.5;
// The sub-levels the game plays: three per level, the last level only its first.
constexpr int kLastLevelSubLevels = 1;

// A picture's bounding box in the design frame (y up), edges included as the
// engine's box test includes them.
struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool holds(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

struct PlacedPicture {
    RgbaImage picture;
    Box box;
};

PlacedPicture placed(RgbaImage picture, double x, double y) {
    const double w = picture.width, h = picture.height;
    const Box box{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    return {std::move(picture), box};
}

std::vector<PlacedPicture> levelObjects(int level) {
    std::vector<PlacedPicture> objects;
    for (int n = 1; n <= kObjectsPerLevel; ++n) {
        const ObjectPlace place = getObjectPosition(level, n);
        objects.push_back(
            placed(loadPackPicture(formatName(kHiddenObjectFormat, level, n)), place.x, place.y));
    }
    return objects;
}

const Box& hintButtonBox() {
    static const Box box = placed(loadPackPicture("HO_Hint_Button.png"), kHintButtonX, kHintButtonY).box;
    return box;
}

// The share of object `n`'s drawn pixels (objects[n - 1]) at which a tap finds
// it while objects first … n - 1 are still in place.
double foundShare(const std::vector<PlacedPicture>& objects, int first, int n) {
    const PlacedPicture& object = objects[size_t(n - 1)];
    int drawn = 0, found = 0;
    for (int py = 0; py < object.picture.height; ++py) {
        for (int px = 0; px < object.picture.width; ++px) {
            if (object.picture.at(px, py)[3] == 0) continue;
            ++drawn;
            // The pixel's centre on screen; picture rows run down from the top.
            const double x = object.box.left + px + 0.5, y = object.box.top - py - 0.5;
            if (hintButtonBox().holds(x, y)) continue;
            bool shadowed = false;
            for (int lower = first; lower < n && !shadowed; ++lower) {
                shadowed = objects[size_t(lower - 1)].box.holds(x, y);
            }
            found += shadowed ? 0 : 1;
        }
    }
    return drawn == 0 ? 0.0 : double(found) / drawn;
}

TEST(ObjectTapping, EveryListedObjectIsFoundByATapOnMostOfItsDrawing) {
    int subLevels = 0;
    double worst = 1.0;
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        const std::vector<PlacedPicture> objects = levelObjects(level);
        const int played = level == kHiddenLevelCount ? kLastLevelSubLevels : 3;
        for (int sub = 1; sub <= played; ++sub, ++subLevels) {
            const int first = (sub - 1) * 10 + 1;
            for (int n = first; n < first + 10; ++n) {
                const double share = foundShare(objects, first, n);
                worst = std::min(worst, share);
                EXPECT_GE(share, kFoundShare) << "level " << level << " sub-level " << sub << " object " << n;
            }
        }
    }
    EXPECT_EQ(subLevels, 88);
    std::cout << "the least found share of a listed object's drawing: " << worst << "\n";
}

// The hunt's heads-up display, drawn over the picture: the bottom panel with
// the "n/10" counter's tab and the hint corner, the hint button's box, and the
// top bar's coin board and Level and More buttons, where the game stands them.
struct Hud {
    std::vector<PlacedPicture> pictures;
    Box hintButton;

    bool covers(double x, double y) const {
        if (hintButton.holds(x, y)) return true;
        return std::any_of(pictures.begin(), pictures.end(), [&](const PlacedPicture& p) {
            if (!p.box.holds(x, y)) return false;
            const int px = std::min(p.picture.width - 1, int(x - p.box.left));
            const int py = std::min(p.picture.height - 1, int(p.box.top - y));
            return p.picture.at(px, py)[3] >= 128;
        });
    }
};

const Hud& hud() {
    static const Hud h = [] {
        Hud hud;
        hud.pictures.push_back(placed(loadPackPicture("HO_panel.png"), 512, 80));
        hud.pictures.push_back(placed(loadPackPicture("HO_Coin_Panel.png"), 465, 734.4));
        hud.pictures.push_back(placed(loadPackPicture("Vel_Level.png"), 45, 725));
        hud.pictures.push_back(placed(loadPackPicture("HO_More.png"), 130, 725));
        hud.hintButton = hintButtonBox();
        return hud;
    }();
    return h;
}

// The share of an object's drawn pixels that the display leaves in sight.
double shownShare(const PlacedPicture& object, const Hud& over) {
    int drawn = 0, shown = 0;
    for (int py = 0; py < object.picture.height; ++py) {
        for (int px = 0; px < object.picture.width; ++px) {
            if (object.picture.at(px, py)[3] == 0) continue;
            ++drawn;
            shown += !over.covers(object.box.left + px + 0.5, object.box.top - py - 0.5);
        }
    }
    return drawn == 0 ? 0.0 : double(shown) / drawn;
}

// At least this share of a listed object's drawing shows beside the display.
constexpr double kShownShare = 0.65;

TEST(ObjectTapping, EveryListedObjectShowsMostOfItsDrawingBesideTheDisplay) {
    double worst = 1.0;
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        const std::vector<PlacedPicture> objects = levelObjects(level);
        const int listed = (level == kHiddenLevelCount ? kLastLevelSubLevels : 3) * 10;
        for (int n = 1; n <= listed; ++n) {
            const double share = shownShare(objects[size_t(n - 1)], hud());
            worst = std::min(worst, share);
            EXPECT_GE(share, kShownShare) << "level " << level << " object " << n;
        }
    }
    std::cout << "the least shown share of a listed object's drawing: " << worst << "\n";
}

TEST(ObjectTapping, AnObjectUnderTheCoinBoardWouldFail) {
    const std::vector<PlacedPicture> objects = levelObjects(1);
    EXPECT_GE(shownShare(objects[0], hud()), kShownShare);
    EXPECT_LT(shownShare(placed(objects[0].picture, 465, 734.4), hud()), kShownShare);
}

TEST(ObjectTapping, AnObjectStoodOnALowerOnesPlaceWouldFail) {
    // Level 1's object 2 moved onto object 1's place: every tap on it finds 1.
    std::vector<PlacedPicture> objects = levelObjects(1);
    const ObjectPlace under = getObjectPosition(1, 1);
    objects[1] = placed(objects[1].picture, under.x, under.y);
    EXPECT_LT(foundShare(objects, 1, 2), kFoundShare);
    // On the hint button it is found nowhere.
    objects[1] = placed(objects[1].picture, kHintButtonX, kHintButtonY);
    EXPECT_EQ(foundShare(objects, 1, 2), 0.0);
}

TEST(ObjectPictures, AreCutToTheirDrawing) {
    // A transparent margin widens the box that takes taps from the objects
    // round it; one pixel is left for the drawing's smoothed edge.
    constexpr int kMargin = 1;
    for (int level = 1; level <= kHiddenLevelCount; ++level) {
        for (int n = 1; n <= kObjectsPerLevel; ++n) {
            const RgbaImage picture = loadPackPicture(formatName(kHiddenObjectFormat, level, n));
            int left = picture.width, right = -1, top = picture.height, bottom = -1;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    if (picture.at(x, y)[3] == 0) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            ASSERT_GE(right, 0) << "level " << level << " object " << n << " draws nothing";
            EXPECT_LE(std::max({left, top, picture.width - 1 - right, picture.height - 1 - bottom}), kMargin)
                << "level " << level << " object " << n << " (" << picture.width << " x " << picture.height
                << "): drawn from " << left << ", " << top << " to " << right << ", " << bottom;
        }
    }
}

}  // namespace
