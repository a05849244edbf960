// Each room's pictures stand where the room puts them: every item, in every
// look, stands on what holds it (the floor, the desk top) or hangs on its wall;
// the room's edges show no strip of anything else; nothing is drawn over what
// stands behind it. The items are read from the pack and placed as the room
// places its sprites: centred on the room table's position, in the design frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "asset_names.h"
#include "generated_pack.h"
#include "room_art.h"

using namespace assetgen;

namespace {

// A pixel that counts as drawn: lamps' glows and soft shadows stay below it.
constexpr int kSolid = 128;
// An edge pixel that counts as covered.
constexpr int kCovering = 250;

// A pack picture as the room stands it: `left` and `top` are the design
// coordinates of its top-left corner (y up).
struct Placed {
    RgbaImage picture;
    double left = 0;
    double top = 0;

    int alpha(int column, int row) const { return picture.at(column, row)[3]; }
    double columnX(int column) const { return left + column + 0.5; }
    // The design y of a row's lower edge.
    double rowBottom(int row) const { return top - row - 1; }
    // The picture's column that holds design x, if any.
    std::optional<int> columnAt(double x) const {
        const int c = int(std::floor(x - left));
        if (c < 0 || c >= picture.width) return std::nullopt;
        return c;
    }
    std::optional<int> rowAt(double y) const {
        const int r = int(std::floor(top - y));
        if (r < 0 || r >= picture.height) return std::nullopt;
        return r;
    }
    bool solidAt(double x, double y) const {
        const auto c = columnAt(x), r = rowAt(y);
        return c && r && alpha(*c, *r) >= kSolid;
    }
};

Placed placedItem(int room, int item, int variant) {
    RgbaImage picture = loadPackPicture(formatName(kItemFormat, room, item, variant));
    const DesignPoint at = roomTable(room).items[item - 1].at;
    const double left = at.x - picture.width / 2.0, top = at.y + picture.height / 2.0;
    return {std::move(picture), left, top};
}

Placed placedBackground(int room) {
    RgbaImage picture = loadPackPicture(formatName(kRoomBackgroundFormat, room));
    const double top = backgroundCentreY(roomTable(room)) + picture.height / 2.0;
    return {std::move(picture), 512 - picture.width / 2.0, top};
}

std::string name(int room, int item, int variant) {
    return "room " + std::to_string(room) + " item " + std::to_string(item) + " look " +
           std::to_string(variant);
}

// The lowest drawn row of a picture and the columns drawn in it.
struct Foot {
    double y = 0;  // design y of the row's lower edge
    std::vector<int> columns;
};

std::optional<Foot> footOf(const Placed& p) {
    for (int row = p.picture.height - 1; row >= 0; --row) {
        Foot foot{p.rowBottom(row), {}};
        for (int c = 0; c < p.picture.width; ++c) {
            if (p.alpha(c, row) >= kSolid) foot.columns.push_back(c);
        }
        if (!foot.columns.empty()) return foot;
    }
    return std::nullopt;
}

// The design y of the top edge of the highest drawn pixel of `p` at design x.
std::optional<double> topAt(const Placed& p, double x) {
    const auto c = p.columnAt(x);
    if (!c) return std::nullopt;
    for (int row = 0; row < p.picture.height; ++row) {
        if (p.alpha(*c, row) >= kSolid) return p.top - row;
    }
    return std::nullopt;
}

enum class Rests {
    Floor,  // its foot on the floor, at or in front of the wall's foot behind it
    On,     // its foot on the top of another item
    Hangs,  // on its wall or from the ceiling: off the floor
};

struct Footing {
    int room;
    int item;
    Rests rests;
    double level;  // Floor, Hangs: the design y of the wall's foot behind it; On: the item under it
};

// Where the wall meets the floor behind each item; the bedroom's right-hand
// wall meets it lower towards the frame's edge. Walls and floors themselves
// are the room's shell and stand nowhere.
constexpr double kLiving = 168, kKitchen = 160, kBedroom = 241.2, kDressing = 188, kStudy = 164;
constexpr Footing kFootings[] = {
    {1, 3, Rests::Floor, kLiving},
    {1, 4, Rests::Floor, kLiving},
    {1, 5, Rests::Hangs, kLiving},
    {1, 6, Rests::Hangs, kLiving},
    {1, 7, Rests::Hangs, kLiving},
    {1, 8, Rests::Floor, kLiving},
    {1, 9, Rests::Floor, kLiving},
    {1, 10, Rests::Floor, kLiving},
    {2, 1, Rests::Hangs, kKitchen},
    {2, 3, Rests::Floor, kKitchen},
    {2, 4, Rests::Hangs, kKitchen},
    {2, 5, Rests::Floor, kKitchen},
    {2, 6, Rests::Hangs, kKitchen},
    {2, 7, Rests::Hangs, kKitchen},
    {2, 8, Rests::Hangs, kKitchen},
    {2, 9, Rests::Hangs, kKitchen},
    {2, 10, Rests::Floor, kKitchen},
    {3, 3, Rests::Hangs, kBedroom},
    {3, 4, Rests::Floor, 218},
    {3, 5, Rests::Floor, kBedroom},
    {3, 6, Rests::Floor, 236},
    {3, 7, Rests::Floor, kBedroom},
    {3, 8, Rests::Hangs, kBedroom},
    {3, 9, Rests::Hangs, kBedroom},
    {3, 10, Rests::Floor, kBedroom},
    {4, 1, Rests::Floor, kDressing},
    {4, 2, Rests::Floor, kDressing},
    {4, 3, Rests::Floor, kDressing},
    {4, 4, Rests::Floor, kDressing},
    {4, 6, Rests::Floor, kDressing},
    {4, 7, Rests::Floor, kDressing},
    {4, 8, Rests::Hangs, kDressing},
    {4, 9, Rests::Floor, kDressing},
    {4, 10, Rests::Floor, kDressing},
    {5, 3, Rests::Floor, kStudy},
    {5, 4, Rests::On, 3},
    {5, 5, Rests::On, 3},
    {5, 6, Rests::On, 3},
    {5, 7, Rests::Floor, kStudy},
    {5, 8, Rests::Floor, kStudy},
    {5, 9, Rests::Hangs, kStudy},
    {5, 10, Rests::Hangs, kStudy},
};

// How far in from a top's front edge a foot may stand: the depth of a desk top.
constexpr double kTopDepth = 24;
// How far a foot may stop short of what it stands on: the anti-aliased edge.
constexpr double kTouch = 2;

TEST(RoomFooting, EveryItemStandsOnWhatHoldsItOrHangs) {
    for (const Footing& f : kFootings) {
        for (int v = 1; v <= kVariantsPerItem; ++v) {
            SCOPED_TRACE(name(f.room, f.item, v));
            const Placed item = placedItem(f.room, f.item, v);
            const std::optional<Foot> foot = footOf(item);
            ASSERT_TRUE(foot) << "nothing drawn";
            switch (f.rests) {
                case Rests::Floor:
                    EXPECT_LE(foot->y, f.level) << "floats above the floor";
                    break;
                case Rests::Hangs:
                    EXPECT_GT(foot->y, f.level) << "reaches down to the floor";
                    break;
                case Rests::On: {
                    // The top of what it stands on, under its foot: the highest point.
                    const Placed under = placedItem(f.room, int(f.level), v);
                    std::optional<double> top;
                    for (const int c : foot->columns) {
                        if (const auto t = topAt(under, item.columnX(c)))
                            top = std::max(top.value_or(*t), *t);
                    }
                    ASSERT_TRUE(top) << "nothing under its foot";
                    EXPECT_LE(foot->y, *top + kTouch) << "floats above the top under it";
                    EXPECT_GE(foot->y, *top - kTopDepth) << "stands in front of the top, not on it";
                    break;
                }
            }
        }
    }
}

TEST(RoomFooting, TheTableNamesEveryItemButTheShell) {
    // A new item needs a line in the table: the walls and floors alone stand nowhere.
    const std::vector<std::pair<int, int>> shell = {{1, 1}, {1, 2}, {2, 2}, {3, 1},
                                                    {3, 2}, {4, 5}, {5, 1}, {5, 2}};
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            const bool listed =
                std::any_of(std::begin(kFootings), std::end(kFootings),
                            [&](const Footing& f) { return f.room == room && f.item == item; });
            const bool isShell = std::find(shell.begin(), shell.end(), std::pair{room, item}) != shell.end();
            EXPECT_NE(listed, isShell) << "room " << room << " item " << item;
        }
    }
}

// The layers the room shows in one look: look 0 is a first visit (the default
// looks alone), looks 1 to 3 every item in that look.
std::vector<Placed> roomLayers(int room, int look) {
    std::vector<Placed> layers;
    for (const int layer : drawingOrder(room)) {
        if (layer == 0) {
            layers.push_back(placedBackground(room));
            continue;
        }
        const bool shown = look > 0 || hasDefaultLook(roomTable(room), layer);
        if (shown) layers.push_back(placedItem(room, layer, look));
    }
    return layers;
}

TEST(RoomFooting, EveryLookCoversTheFrameToItsEdges) {
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int look = 0; look <= kVariantsPerItem; ++look) {
            const std::vector<Placed> layers = roomLayers(room, look);
            int bare = 0;
            auto check = [&](double x, double y) {
                const bool covered = std::any_of(layers.begin(), layers.end(), [&](const Placed& p) {
                    const auto c = p.columnAt(x), r = p.rowAt(y);
                    return c && r && p.alpha(*c, *r) >= kCovering;
                });
                bare += !covered;
            };
            for (int y = 0; y < 768; ++y) {
                check(0.5, y + 0.5);
                check(1023.5, y + 0.5);
            }
            for (int x = 0; x < 1024; ++x) {
                check(x + 0.5, 0.5);
                check(x + 0.5, 767.5);
            }
            EXPECT_EQ(bare, 0) << "room " << room << " look " << look << ": edge pixels nothing covers";
        }
    }
}

TEST(RoomFooting, NoBackgroundPaintsAStripAlongAnEdge) {
    // A strip: the overlay drawn at the frame's edge where, a little further in,
    // it leaves the items under it to show, row after row. A sloping edge of the
    // overlay that meets the frame's edge does so in a few rows.
    constexpr int kStrip = 16, kInside = 40, kSlopingRows = 8;
    for (int room = 1; room <= kRoomCount; ++room) {
        const RgbaImage bg = loadPackPicture(formatName(kRoomBackgroundFormat, room));
        int stripRows = 0;
        for (int y = 0; y < bg.height; ++y) {
            for (const auto& [edge, inside] :
                 {std::pair{0, kInside}, std::pair{bg.width - 1, bg.width - 1 - kInside}}) {
                const bool insideBare = bg.at(inside, y)[3] < kSolid;
                bool edgeDrawn = false;
                for (int k = 0; k < kStrip; ++k) {
                    const int x = edge == 0 ? k : edge - k;
                    edgeDrawn = edgeDrawn || bg.at(x, y)[3] >= kSolid;
                }
                stripRows += insideBare && edgeDrawn;
            }
        }
        EXPECT_LE(stripRows, kSlopingRows) << "room " << room;
    }
}

TEST(RoomFooting, TheKitchenHoodHangsClearOfTheShelvesAndCabinetsBehindIt) {
    // The hood hangs on the wall above the hob, drawn over the spice shelf under
    // it and the wall cabinets round it: in no pair of looks may it hide them.
    struct Pair {
        int front, behind;
    };
    for (const Pair pair : {Pair{8, 7}, Pair{8, 4}}) {
        for (int frontLook = 1; frontLook <= kVariantsPerItem; ++frontLook) {
            const Placed front = placedItem(2, pair.front, frontLook);
            for (int behindLook = 1; behindLook <= kVariantsPerItem; ++behindLook) {
                const Placed behind = placedItem(2, pair.behind, behindLook);
                int overlap = 0;
                for (int row = 0; row < front.picture.height; ++row) {
                    for (int c = 0; c < front.picture.width; ++c) {
                        overlap += front.alpha(c, row) >= kSolid &&
                                   behind.solidAt(front.columnX(c), front.rowBottom(row) + 0.5);
                    }
                }
                EXPECT_EQ(overlap, 0)
                    << name(2, pair.front, frontLook) << " over " << name(2, pair.behind, behindLook);
            }
        }
    }
}

TEST(RoomFooting, NothingInTheBedroomStandsInFrontOfTheDoor) {
    // The door is part of the overlay; the items drawn over the overlay keep clear of it.
    const std::vector<int> order = drawingOrder(3);
    const auto overlay = std::find(order.begin(), order.end(), 0);
    const DesignRect& door = kBedroomDoor;
    for (auto it = overlay + 1; it != order.end(); ++it) {
        for (int v = 1; v <= kVariantsPerItem; ++v) {
            const Placed item = placedItem(3, *it, v);
            int onDoor = 0;
            for (double y = door.bottom + 0.5; y < door.top; y += 1) {
                for (double x = door.left + 0.5; x < door.right; x += 1) {
                    onDoor += item.solidAt(x, y);
                }
            }
            EXPECT_EQ(onDoor, 0) << name(3, *it, v);
        }
    }
}

}  // namespace
