/*
 * Holds the constant data that sets the five decoration rooms apart, and answers three questions
 * about it. A caller first turns a room number into a table with findRoomTable, then passes that
 * table to hasDefaultLook or totalPrice, or reads its fields directly. The tables are built by
 * position: a room's place in the array and an item's place in its list are their numbers less
 * one. Nothing here changes at run time, so progress such as owned items or chosen variants has no
 * effect on the answers.
 */
#include "room_table.h"

// Each table names only the fields that differ from the defaults; GCC warns
// about every field a designated initializer leaves out, defaults or not.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// price, z-order, place (x, y), shine (x, y) ± (vx, vy)
constexpr RoomItem item(int price, int z, double x, double y, double shineX, double shineY, double vx,
                        double vy) {
    // The nesting follows the members of RoomItem: the place is one point, the shine a centre with
    // its spread to either side. Room 1's sofa has shine (523, 235) ± (314, 140), so it covers x
    // 209 to 837 and y 95 to 375. A centre may lie off the screen: the floor's y of -280 ± 480
    // reaches up to 200, about where the wall's 678 ± 480 begins, at 198.
    return {price, z, {x, y}, {{shineX, shineY}, vx, vy}};
}

// Rooms must stay in number order, because the lookup goes by position and never compares .number.
// Items must keep the order of the same room's row in kItemOutline, or the outline effect would
// trace a different item from the one shown. Item numbers inside a table count from 1:
// secondShineItem 9 in room 5 is the ninth entry, the pair of wall lights. Designated initializers
// have to follow the order in which RoomTable declares its fields, so a new field goes in at its
// declared place.
const RoomTable kRooms[kRoomCount] = {
    {
        .number = 1,  // living room
        .background = "Vel_1_Bg_Up.png",
        .backgroundY = 170,
        .backgroundZ = 2,
        .backgroundStep = BackgroundStep::AfterPanel,
        .hiddenTapGuard = true,
        .defaultLookItems = {1, 2},
        .items = {item(500, 1, 512, 471, 523, 678, 480, 480),  // the wall and the floor: the
                  item(500, 1, 512, 83, 523, -280, 480, 480),  // shine spreads over all of them
                  item(400, 3, 501, 87, 521, 110, 371, 81), item(1500, 3, 404, 202, 523, 235, 314, 140),
                  item(300, 3, 910, 661, 906, 663, 86, 82), item(500, 3, 515, 538, 535, 539, 223, 145),
                  item(600, 3, 237.07, 675.6, 223, 683, 59, 86), item(1500, 3, 76.62, 330, 68, 318, 69, 176),
                  item(500, 3, 962.7, 339.6, 939, 350, 69, 233), item(1300, 3, 520, 130, 520, 130, 217, 115)},
        .addsItemsAtZeroFirst = true,
        .logsCounterAtSetUp = true,
        .logsCounterOnShow = true,
        .noCoinLog = NoCoinLog::BeforePopup,
        .guardsVariantPicks = true,
        .panelStopsItsActions = true,
        .opensNextRoom = true,
    },
    {
        .number = 2,  // kitchen
        .background = "Vel_2_Bg_Up.png",
        .backgroundZ = 2,
        .backgroundStep = BackgroundStep::BeforeItems,
        .defaultLookItems = {1, 2},
        .items =
            {item(500, 3, 512, 712.08, 506, 718, 480, 66), item(1000, 1, 515.61, 434.4, 523, 388, 480, 223),
             item(1000, 3, 244.04, 381.64, 238, 385, 172, 218),
             item(500, 2, 717.57, 518.5, 734, 524, 294, 52), item(500, 2, 725.65, 248.08, 721, 263, 294, 80),
             item(1000, 1, 714.42, 410, 729, 408, 294, 52), item(1500, 1, 710.42, 390.04, 716, 400, 280, 35),
             item(2000, 4, 761.32, 483.91, 765, 524, 60, 80),
             item(500, 4, 516.67, 630.37, 492, 640, 184, 142),
             item(200, 4, 541.95, 188.07, 512, 183, 330, 125)},
        .firstMarkerAt = DesignPoint{690, 680},
        .opensNextRoom = true,
    },
    {
        .number = 3,  // bedroom
        .background = "Vel_3_Bg_Up.png",
        .backgroundZ = 2,
        .backgroundStep = BackgroundStep::AfterPanel,
        .hiddenTapGuard = true,
        .defaultLookItems = {1, 2},
        .items =
            {item(1000, 1, 383.21, 491.55, 311, 499, 480, 225), item(1000, 1, 512, 137.8, 530, 107, 480, 125),
             item(500, 3, 393.38, 520.88, 392, 536, 120, 195),
             item(1000, 3, 890.614, 481.021, 899, 478, 130, 205),
             item(700, 3, 547, 127.2, 567, 119, 448, 143), item(500, 3, 728.4, 390.09, 732, 387, 105, 123),
             item(3000, 3, 546.47, 306.38, 485, 307, 265, 191),
             item(1000, 3, 379.49, 576, 400, 578, 109, 108), item(800, 3, 801.35, 608.4, 782, 706, 119, 75),
             item(1000, 3, 118.227, 335.798, 121, 311, 84, 135)},
        .addsItemsAtZeroFirst = true,
        .logsCounterAtSetUp = true,
        .noCoinLog = NoCoinLog::AfterPopup,
        .doneLogsValueOnly = true,
        .opensNextRoom = true,
    },
    {
        .number = 4,  // dressing room
        .background = "Vel_4_Bg_Up.png",
        .backgroundZ = 1,
        .backgroundStep = BackgroundStep::AfterItems,
        .defaultLookItems = {5},
        .items =
            {item(1000, 2, 510.2, 388.8, 512, 393, 370, 211), item(1000, 2, 70.31, 403.2, 24, 383, 110, 251),
             item(1000, 2, 951.89, 403.2, 962, 407, 80, 244),
             item(500, 2, 509.915, 386.966, 508, 383, 127, 208), item(500, 1, 512, 94.8, 485, 73, 392, 117),
             item(1000, 2, 516.712, 120.085, 512, 133, 223, 49),
             item(800, 2, 348.85, 352.8, 313, 292, 50, 181), item(500, 2, 508.39, 675.6, 512, 718, 120, 70),
             item(1000, 2, 514.017, 169.61, 506, 177, 150, 80),
             item(900, 2, 680.56, 182.4, 655, 153, 81, 80)},
        .logsCounterAtSetUp = true,
        .coinBoardAt = DesignPoint{770, 734.4},
        .opensNextRoom = true,
    },
    {
        .number = 5,  // study room
        .background = "Vel_5_Bg_Up.png",
        .backgroundY = 171.6,
        .backgroundZ = 2,
        .backgroundStep = BackgroundStep::BeforeItems,
        .defaultLookItems = {1, 2},
        .items = {item(1000, 1, 512, 476.97, 523, 678, 480, 480), item(1000, 1, 512, 81, 523, -280, 480, 480),
                  item(1500, 3, 524.036, 202.338, 520, 271, 300, 167),
                  item(1000, 3, 335.32, 388.8, 346, 402, 104, 75), item(3000, 3, 572, 392, 570, 391, 90, 51),
                  item(500, 3, 743.66, 373.2, 740, 386, 80, 51),
                  item(1000, 3, 531.998, 197.169, 505, 215, 120, 151),
                  item(1200, 3, 931.847, 187.746, 939, 202, 70, 121),
                  item(700, 3, 521.576, 557.169, 155, 549, 60, 80),  // a pair of wall lights:
                  item(600, 1, 520.11, 570, 512, 609, 215, 130)},    // a shine over each
        .logsCounterAtSetUp = true,
        .secondShineItem = 9,
        .secondShine = {{877, 549}, 60, 80},
    },
};

}  // namespace

// The returned pointer refers to static data: it stays valid for the whole run and the caller must
// not delete it.
const RoomTable* findRoomTable(int room) {
    // Rooms count from 1, so 0 and 6 both give nullptr, which a caller has to check before using
    // the result.
    if (room < 1 || room > kRoomCount) return nullptr;
    // Room 4 is read from kRooms[3].
    return &kRooms[room - 1];
}

// Tells whether the item, counted from 1, is on the room's default-look list: items 1 and 2 in
// most rooms, but only item 5, the floor, in room 4.
bool hasDefaultLook(const RoomTable& room, int item) {
    // A 0 in the list stands for no item, so asking about item 0 gives false even where the list
    // holds a 0.
    for (const int i : room.defaultLookItems)
        if (i != 0 && i == item) return true;
    return false;
}

// Adds up the full price of every item in the room, bought or not: 7600 coins for room 1 and 11500
// for room 5.
int totalPrice(const RoomTable& room) {
    int sum = 0;
    for (const RoomItem& i : room.items) sum += i.price;
    return sum;
}
