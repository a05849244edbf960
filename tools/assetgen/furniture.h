#pragma once
// The library of decoration painters: walls, floors, sofas, lamps, beds... Each
// paints one piece into the frame of its item's art in one of four looks (look 0
// is the plain default of the items that stand in a room before decoration,
// looks 1 to 3 the variants the player can buy). The rooms' data tables pick a
// painter and colours per item, so no painter is written twice.

#include <vector>

#include "canvas.h"

namespace assetgen {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Where a piece is drawn, in picture coordinates (y down).
struct ItemFrame {
    Box box;        // the rectangle around the art
    Point quad[4];  // the outline as top-left, bottom-left, bottom-right, top-right
    Box first;      // for a pair of objects: the left one
    Box second;     //                         and the right one
    // A span of x the piece leaves bare for another hanging in front of it
    // (none while gapRight is not beyond gapLeft).
    double gapLeft = 0;
    double gapRight = 0;
};

struct Look {
    Colour main;
    Colour trim;
    Colour accent;
    int style = 1;  // 0 plain default, 1..3 the three variants
};

enum class Furniture {
    Wall,
    Floor,
    Rug,
    Sofa,
    CoffeeTable,
    WallClock,
    Picture,
    CeilingLamp,
    Plant,
    Bookcase,
    Cornice,
    Fridge,
    WallCabinets,
    Counter,
    Splashback,
    UtensilRail,
    CookerHood,
    PendantLights,
    DiningTable,
    Window,
    Curtains,
    Wardrobe,
    Bed,
    BedsideTable,
    WallShelf,
    Chest,
    WardrobeWall,
    ClothesRail,
    Mirror,
    Mannequin,
    CoatStand,
    Chandelier,
    Pouf,
    Handbag,
    Desk,
    DeskLamp,
    Screen,
    Books,
    DeskChair,
    WallLights,
};

/// Paints `kind` into `frame` with `look`.
void paintFurniture(cairo_t* cr, Furniture kind, const ItemFrame& frame, const Look& look);

/// A frame that is just a rectangle.
ItemFrame rectFrame(Box box);

}  // namespace assetgen
