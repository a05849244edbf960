// The spare rows of an atlas sheet: slots on shelves, a slot given back
// serving a later picture no larger, and no slot once the rows are full.
#include "sheet_space.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SheetSpace, PutsSlotsSideBySideOnShelvesAndOpensANewShelfBelow) {
    SheetSpace space(100, 50, 90);  // rows 50 to 89
    const auto a = space.take(60, 20);
    const auto b = space.take(40, 18);
    const auto c = space.take(30, 20);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 50);
    EXPECT_EQ(b->x, 60) << "beside the first, on its shelf";
    EXPECT_EQ(b->y, 50);
    EXPECT_EQ(c->y, 70) << "the shelf is full: the next one opens below";
    EXPECT_FALSE(space.take(10, 21)) << "no rows left for a shelf that tall";
    EXPECT_FALSE(space.take(101, 5)) << "wider than the sheet";
    EXPECT_FALSE(space.take(0, 5));
}

TEST(SheetSpace, ASlotGivenBackServesALaterPictureNoLargerAndNoneLarger) {
    SheetSpace space(100, 0, 20);
    const auto a = space.take(50, 20);
    const auto b = space.take(50, 20);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(space.take(10, 10)) << "full";
    space.give(*a);
    EXPECT_FALSE(space.take(51, 10)) << "wider than the slot given back";
    const auto again = space.take(30, 12);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, a->x);
    EXPECT_EQ(again->y, a->y);
}

TEST(SheetSpace, SlotsGivenBackAtTheEndOfAShelfGiveItTheirColumns) {
    SheetSpace space(100, 0, 10);
    const auto a = space.take(40, 10);
    const auto b = space.take(40, 10);
    ASSERT_TRUE(a && b);
    space.give(*a);
    space.give(*b);
    const auto wide = space.take(100, 10);
    ASSERT_TRUE(wide) << "both given back: the whole shelf is free";
    EXPECT_EQ(wide->x, 0);
}

TEST(SheetSpace, APictureFarShorterThanAShelfOpensOneOfItsOwn) {
    SheetSpace space(100, 0, 60);
    ASSERT_TRUE(space.take(20, 40));
    const auto small = space.take(20, 10);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->y, 40) << "not on the 40-row shelf";
}

}  // namespace
}  // namespace engine
