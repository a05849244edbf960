/*
 * Checks the table of outlines that findItemOutline looks up by room and item, both counted from
 * 1. An outline is two paths of four points, a and b. A few rows have irregular shapes and are
 * compared number by number; the others are held to one rule, that their two paths go round a
 * rectangle in a fixed order of corners. Two more tests cover the whole table: its points stay
 * within the 1024 × 768 frame, and a lookup past either end of the rooms or items gives null.
 */
#include "outline_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

void expectPoint(OutlinePoint got, OutlinePoint want, const char* what) {
    // Exact equality without a tolerance, so a change in any digit of a laid-out row is reported.
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
}

// The null check has to be an ASSERT because the loop reads through the pointer. It leaves only
// this helper, so the rows after a missing one are still checked.
void expectRow(int room, int item, const ItemOutline& want) {
    const ItemOutline* got = findItemOutline(room, item);
    ASSERT_NE(got, nullptr);
    const char* names[8] = {"A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3"};
    for (int k = 0; k < 4; ++k) {
        expectPoint(got->a[k], want.a[k], names[k]);
        expectPoint(got->b[k], want.b[k], names[4 + k]);
    }
}

// These rows break the rectangle rule below. In row (2, 1), for example, path a starts at y = 732
// while path b goes up to 745.2, and path b of (3, 1) ends on the same point twice.
TEST(OutlineTable, TheLaidOutRowsHoldExactly) {
    expectRow(2, 1,
              {{{10.82, 732}, {10.82, 673.2}, {1012.28, 673.2}, {10.82, 732}},
               {{1012.28, 673.2}, {1012.28, 745.2}, {10.82, 745.2}, {1012.28, 673.2}}});
    expectRow(1, 3,
              {{{171.27, 117.6}, {100.96, 32.4}, {868.06, 32.4}, {171.27, 117.6}},
               {{872.56, 36}, {841.01, 106.8}, {179.38, 116.4}, {872.56, 36}}});
    expectRow(5, 9,
              {{{135.21, 607.2}, {137.92, 495.6}, {186.59, 505.2}, {135.21, 607.2}},
               {{912.23, 612}, {912.23, 498}, {863.55, 496.8}, {912.23, 612}}});
    expectRow(2, 10,
              {{{228.96, 285.6}, {228.96, 57.6}, {848.23, 57.6}, {228.96, 285.6}},
               {{848.23, 57.6}, {848.23, 286.8}, {232.56, 290.4}, {852.73, 57.6}}});
    expectRow(3, 1,
              {{{8, 762}, {8, 241.2}, {753.58, 241.2}, {8, 762}},
               {{749.07, 300}, {749.07, 672}, {8.11, 733.2}, {8.11, 733.2}}});
}

TEST(OutlineTable, OtherRowsRunRoundTheRectangleOfTheirArt) {
    // Has to name the same rows as the test above: a row missing here is held to the rectangle
    // rule.
    const std::pair<int, int> laidOut[] = {{2, 1}, {1, 3}, {5, 9}, {2, 10}, {3, 1}};
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            if (std::find(std::begin(laidOut), std::end(laidOut), std::pair{room, item}) !=
                std::end(laidOut)) {
                continue;
            }
            SCOPED_TRACE("room " + std::to_string(room) + " item " + std::to_string(item));
            const ItemOutline& o = *findItemOutline(room, item);
            // Two opposite corners, a[0] at the upper left and a[2] at the lower right, settle the
            // other six points. y grows upwards, hence bottom < top.
            const double left = o.a[0].x, top = o.a[0].y, right = o.a[2].x, bottom = o.a[2].y;
            EXPECT_LT(left, right);
            EXPECT_LT(bottom, top);
            expectPoint(o.a[1], {left, bottom}, "A1 lower left");
            expectPoint(o.a[3], o.a[0], "A3 = A0");
            expectPoint(o.b[0], {right, bottom}, "B0 lower right");
            expectPoint(o.b[1], {right, top}, "B1 upper right");
            expectPoint(o.b[2], {left, top}, "B2 upper left");
            expectPoint(o.b[3], o.b[0], "B3 = B0");
        }
    }
}

TEST(OutlineTable, EveryPointLiesInTheFrame) {
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            const ItemOutline& o = *findItemOutline(room, item);
            // The braced list holds a pointer to the first point of each path, so the length is
            // lost and the inner loop counts to 4 itself.
            for (const auto* path : {o.a, o.b}) {
                for (int k = 0; k < 4; ++k) {
                    EXPECT_GE(path[k].x, 0.0);
                    EXPECT_LE(path[k].x, 1024.0);
                    EXPECT_GE(path[k].y, 0.0);
                    EXPECT_LE(path[k].y, 768.0);
                }
            }
        }
    }
}

TEST(OutlineTable, NoOutlineOutsideTheRoomsAndItems) {
    // One step outside on each side: room 0, room 6, item 0 and item 11.
    for (auto [room, item] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 11}}) {
        EXPECT_EQ(findItemOutline(room, item), nullptr);
    }
    // The first and last valid pairs map to indexes one lower, so room 5, item 10 is [4][9].
    EXPECT_EQ(findItemOutline(1, 1), &kItemOutline[0][0]);
    EXPECT_EQ(findItemOutline(5, 10), &kItemOutline[4][9]);
}

}  // namespace
