// The generator layers each room's pictures as the room stacks its sprites.

#include "room_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace assetgen;

namespace {

TEST(RoomArt, DrawingOrderStacksTheBackgroundByZOrderAndCreationStep) {
    // 0 is the background overlay. Where an item shares the overlay's z-order,
    // the room's creation step decides: room 2 adds its overlay before the items
    // (cabinets and counter over it), room 4 after them (the floor under it).
    struct Case {
        int room, lower, upper;
    };
    for (const Case& c :
         {Case{1, 2, 0}, Case{1, 0, 3}, Case{2, 7, 0}, Case{2, 0, 4}, Case{2, 0, 5}, Case{2, 5, 1},
          Case{3, 1, 0}, Case{3, 0, 10}, Case{4, 5, 0}, Case{4, 0, 1}, Case{5, 10, 0}, Case{5, 0, 3}}) {
        const std::vector<int> order = drawingOrder(c.room);
        const auto at = [&order](int layer) {
            return std::find(order.begin(), order.end(), layer) - order.begin();
        };
        EXPECT_LT(at(c.lower), at(c.upper)) << "room " << c.room << ": " << c.lower << " under " << c.upper;
    }
    for (int room = 1; room <= kRoomCount; ++room) {
        std::vector<int> layers = drawingOrder(room);
        std::sort(layers.begin(), layers.end());
        std::vector<int> expected(kItemsPerRoom + 1);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(layers, expected) << "room " << room << " draws each layer once";
    }
}

}  // namespace
