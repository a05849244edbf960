#include "outline_table.h"

namespace {

// An outline that follows the rectangle around an item's art, as most items do.
constexpr ItemOutline aroundRect(double left, double bottom, double right, double top) {
    return {{{left, top}, {left, bottom}, {right, bottom}, {left, top}},
            {{right, bottom}, {right, top}, {left, top}, {right, bottom}}};
}

}  // namespace

const ItemOutline kItemOutline[kRoomCount][kItemsPerRoom] = {
    // Room 1, living room.
    {
        aroundRect(0, 174, 1024, 768),  // 1 wall
        aroundRect(0, 0, 1024, 166),    // 2 floor
        // 3 rug, lying in perspective on the floor: a trapezoid, wider at the front.
        {{{171.27, 117.6}, {100.96, 32.4}, {868.06, 32.4}, {171.27, 117.6}},
         {{872.56, 36}, {841.01, 106.8}, {179.38, 116.4}, {872.56, 36}}},
        aroundRect(160, 120, 650, 330),   // 4 sofa
        aroundRect(850, 600, 970, 720),   // 5 wall clock
        aroundRect(330, 420, 700, 655),   // 6 picture over the sofa
        aroundRect(180, 590, 295, 768),   // 7 ceiling lamp
        aroundRect(12, 130, 142, 520),    // 8 potted plant
        aroundRect(895, 110, 1020, 560),  // 9 bookcase
        aroundRect(380, 60, 660, 170),    // 10 coffee table
    },
    // Room 2, kitchen.
    {
        // 1 cornice, across the top of the room.
        {{{10.82, 732}, {10.82, 673.2}, {1012.28, 673.2}, {10.82, 732}},
         {{1012.28, 673.2}, {1012.28, 745.2}, {10.82, 745.2}, {1012.28, 673.2}}},
        aroundRect(12, 160, 1019, 709),   // 2 wall
        aroundRect(140, 160, 348, 600),   // 3 fridge
        aroundRect(424, 466, 1011, 570),  // 4 wall cabinets
        aroundRect(431, 165, 1020, 331),  // 5 counter
        aroundRect(420, 331, 1009, 466),  // 6 splashback
        aroundRect(430, 355, 990, 425),   // 7 utensil rail
        aroundRect(700, 400, 822, 570),   // 8 cooker hood
        aroundRect(340, 500, 694, 745),   // 9 pendant lights
        // 10 dining table; the second emitter ends a little right of where it began.
        {{{228.96, 285.6}, {228.96, 57.6}, {848.23, 57.6}, {228.96, 285.6}},
         {{848.23, 57.6}, {848.23, 286.8}, {232.56, 290.4}, {852.73, 57.6}}},
    },
    // Room 3, bedroom.
    {
        // 1 back wall, its top edge falling towards the right-hand wall; the second
        // emitter stays at B2 for its last leg.
        {{{8, 762}, {8, 241.2}, {753.58, 241.2}, {8, 762}},
         {{749.07, 300}, {749.07, 672}, {8.11, 733.2}, {8.11, 733.2}}},
        aroundRect(0, 0, 1024, 246),      // 2 floor
        aroundRect(272, 340, 515, 700),   // 3 window
        aroundRect(860, 255, 1012, 705),  // 4 wardrobe
        aroundRect(100, 40, 994, 214),    // 5 rug
        aroundRect(650, 268, 806, 512),   // 6 bedside table and lamp
        aroundRect(330, 130, 763, 483),   // 7 bed
        aroundRect(262, 470, 497, 684),   // 8 curtains
        aroundRect(705, 555, 855, 665),   // 9 wall shelf
        aroundRect(38, 205, 198, 465),    // 10 chest of drawers
    },
    // Room 4, dressing room.
    {
        aroundRect(140, 178, 880, 600),   // 1 wardrobe wall
        aroundRect(8, 150, 133, 656),     // 2 clothes rail
        aroundRect(890, 150, 1014, 656),  // 3 standing mirror
        aroundRect(385, 180, 635, 594),   // 4 dress on a mannequin
        aroundRect(0, 0, 1024, 190),      // 5 floor
        aroundRect(290, 60, 743, 180),    // 6 rug
        aroundRect(300, 172, 398, 534),   // 7 coat stand
        aroundRect(390, 605, 628, 746),   // 8 chandelier
        aroundRect(380, 100, 648, 240),   // 9 pouf
        aroundRect(600, 105, 761, 260),   // 10 handbag
    },
    // Room 5, study room.
    {
        aroundRect(0, 186, 1024, 768),   // 1 wall
        aroundRect(0, 0, 1024, 162),     // 2 floor
        aroundRect(250, 60, 798, 345),   // 3 desk
        aroundRect(250, 320, 420, 458),  // 4 desk lamp
        aroundRect(490, 340, 654, 444),  // 5 computer screen
        aroundRect(672, 330, 815, 416),  // 6 pile of books
        aroundRect(420, 50, 644, 345),   // 7 desk chair
        aroundRect(870, 70, 994, 306),   // 8 potted plant
        // 9 a pair of wall lights, one at each side: each emitter outlines one.
        {{{135.21, 607.2}, {137.92, 495.6}, {186.59, 505.2}, {135.21, 607.2}},
         {{912.23, 612}, {912.23, 498}, {863.55, 496.8}, {912.23, 612}}},
        aroundRect(305, 440, 735, 700),  // 10 bookshelf
    },
};

const ItemOutline* findItemOutline(int room, int item) {
    if (room < 1 || room > kRoomCount || item < 1 || item > kItemsPerRoom) {
        return nullptr;
    }
    return &kItemOutline[room - 1][item - 1];
}
