// The rooms' data against what the game's design states about it.
#include "room_table.h"

#include <gtest/gtest.h>

namespace {

const RoomTable& room(int r) {
    const RoomTable* table = findRoomTable(r);
    EXPECT_NE(table, nullptr) << "room " << r;
    return *table;
}

TEST(RoomTable, HasFiveRoomsWhosePricesAddUpToTheGamesTotal) {
    constexpr int kSums[] = {7600, 8700, 10500, 8200, 11500};
    int all = 0;
    for (int r = 1; r <= kRoomCount; ++r) {
        EXPECT_EQ(room(r).number, r);
        EXPECT_EQ(totalPrice(room(r)), kSums[r - 1]) << "room " << r;
        all += totalPrice(room(r));
        for (const RoomItem& item : room(r).items) EXPECT_EQ(item.price % 100, 0) << "room " << r;
    }
    EXPECT_EQ(all, 46500);
    EXPECT_EQ(findRoomTable(0), nullptr);
    EXPECT_EQ(findRoomTable(6), nullptr);
}

TEST(RoomTable, LayersItemsAroundTheBackgroundAsEachRoomIsSeen) {
    struct Case {
        int room, item;
        int z;
    };
    // Room 1: wall and floor under the background overlay, the rest over it;
    // room 2: items 4 and 5 share the overlay's layer; room 4: item 5 too, but
    // is added before the overlay (which room 4 creates after its items).
    for (const Case& c : {Case{1, 1, 1}, Case{1, 2, 1}, Case{1, 3, 3}, Case{2, 4, 2}, Case{2, 5, 2},
                          Case{2, 8, 4}, Case{4, 5, 1}, Case{4, 1, 2}, Case{5, 10, 1}}) {
        EXPECT_EQ(room(c.room).items[c.item - 1].z, c.z) << "room " << c.room << " item " << c.item;
    }
    EXPECT_EQ(room(1).backgroundZ, 2);
    EXPECT_EQ(room(2).backgroundZ, 2);
    EXPECT_EQ(room(4).backgroundZ, 1);
    EXPECT_EQ(room(4).backgroundStep, BackgroundStep::AfterItems);
    EXPECT_EQ(room(2).backgroundStep, BackgroundStep::BeforeItems);
}

TEST(RoomTable, DefaultLooksAndSpecialCasesBelongToTheirRooms) {
    for (int r : {1, 2, 3, 5}) {
        EXPECT_TRUE(hasDefaultLook(room(r), 1));
        EXPECT_TRUE(hasDefaultLook(room(r), 2));
        EXPECT_FALSE(hasDefaultLook(room(r), 5));
    }
    EXPECT_TRUE(hasDefaultLook(room(4), 5));
    EXPECT_FALSE(hasDefaultLook(room(4), 1));
    EXPECT_TRUE(room(1).hiddenTapGuard && room(3).hiddenTapGuard);
    EXPECT_FALSE(room(2).hiddenTapGuard || room(4).hiddenTapGuard || room(5).hiddenTapGuard);
    ASSERT_TRUE(room(2).firstMarkerAt.has_value());
    EXPECT_DOUBLE_EQ(room(2).firstMarkerAt->x, 690);
    ASSERT_TRUE(room(4).coinBoardAt.has_value());
    EXPECT_DOUBLE_EQ(room(4).coinBoardAt->x, 770);
    EXPECT_EQ(room(5).secondShineItem, 9);
    EXPECT_DOUBLE_EQ(room(5).secondShine.at.x, 877);
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(room(r).opensNextRoom) << r;
    EXPECT_FALSE(room(5).opensNextRoom);
    EXPECT_DOUBLE_EQ(room(1).items[1].shine.at.y, -280);  // the floor's shine centre lies below the screen
}

}  // namespace
