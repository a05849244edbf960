#pragma once
// The outline paths of the decoration items: when a variant is picked, two particle
// emitters run along the item's outline (first emitter A0 -> A1 -> A2 -> A3,
// second B0 -> B1 -> B2 -> B3, 0.5 s a leg) and the shine follows. Plain data with
// no engine dependency: the rooms read it for the effect and the asset generator
// reads it to draw every item inside its outline.

// A point in the 1024 x 768 design frame (origin bottom left, y up). The room
// multiplies x by sx and y by sy before use.
struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
};

// The eight points of one item. Mostly the corners of the rectangle around the
// item's art: A0 upper left, A1 lower left, A2 lower right, A3 = A0; B0 lower
// right, B1 upper right, B2 upper left, B3 = B0. A few items differ (an item in
// perspective, a pair of objects, an emitter that ends off its start).
struct ItemOutline {
    OutlinePoint a[4];
    OutlinePoint b[4];
};

inline constexpr int kRoomCount = 5;
inline constexpr int kItemsPerRoom = 10;

/// kItemOutline[room - 1][item - 1]; rooms and items count from 1 elsewhere.
extern const ItemOutline kItemOutline[kRoomCount][kItemsPerRoom];

/// The outline of `item` (1..10) in `room` (1..5), or nullptr outside those ranges
/// (a room with no current item shows no outline effect).
const ItemOutline* findItemOutline(int room, int item);
