#include "room_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "asset_names.h"
#include "outline_table.h"
#include "rgba_image.h"
#include "room_table.h"

namespace assetgen {

namespace {

// Gives the table below short rows. The three colours share one type, so swapping them compiles
// without complaint and shows up only in the pictures.
constexpr Look look(Colour main, Colour trim, Colour accent, int style) {
    return {main, trim, accent, style};
}
// Fills index 0 for an item that has no look before decoration, so that looks can be indexed
// directly by variant number. writeItemPictures() starts such an item at 1 and does not paint this
// entry, provided the room table agrees that there is no default look.
constexpr Look kNone = {};

// ---- background overlays -------------------------------------------------------

// A skirting board along the foot of the wall, at design height `y` (the picture
// being `height` high and its bottom at design 0).
void skirting(cairo_t* cr, int width, int height, double y, Colour c) {
    // The board is 30 high and reaches from 18 above the given line to 12 below it. In the living
    // room, 340 high with y at 168, it covers rows 154 to 184, and its shadow runs on to 198.
    const double top = height - y - 18;
    fillRoundedGradient(cr, {0, top + 30, double(width), 14}, 0, rgb(0, 0, 0, 0.25), rgb(0, 0, 0, 0));
    fillRoundedGradient(cr, {0, top, double(width), 30}, 0, shade(c, 1.1), shade(c, 0.85));
    line(cr, 0, top + 6, width, top + 6, shade(c, 0.75), 2);
}

// Here x and y are the top left corner of the plate, in picture coordinates.
void socket(cairo_t* cr, double x, double y) {
    fillRounded(cr, {x, y, 30, 30}, 4, rgb(245, 245, 240));
    strokeRounded(cr, {x, y, 30, 30}, 4, rgb(160, 160, 150), 2);
    fillCircle(cr, x + 10, y + 15, 3, rgb(80, 80, 80));
    fillCircle(cr, x + 20, y + 15, 3, rgb(80, 80, 80));
}

void livingRoomBackground(cairo_t* cr, int width, int height) {
    skirting(cr, width, height, 168, rgb(250, 248, 240));
    // With a height of 340 the socket takes rows 110 to 140 and so clears the skirting, which
    // starts at 154.
    socket(cr, 700, height - 230);
}

void studyRoomBackground(cairo_t* cr, int width, int height) {
    skirting(cr, width, height, 164, rgb(120, 85, 60));
    // A radiator under the wall lights on the left.
    const Box r = {40, double(height) - 300, 90, 70};
    // Six ribs, 12 wide and 15 apart, take 5 * 15 + 12 = 87 of the 90 pixels of the box.
    for (int k = 0; k < 6; ++k) {
        fillRounded(cr, {r.x + k * 15, r.y, 12, r.h}, 5, rgb(235, 235, 230));
        strokeRounded(cr, {r.x + k * 15, r.y, 12, r.h}, 5, rgb(170, 170, 165), 1.5);
    }
}

void kitchenBackground(cairo_t* cr, int width, int height) {
    // Everything but the wall: the ceiling and the tiled floor.
    const double floorTop = height - 160;
    cairo_save(cr);
    cairo_rectangle(cr, 0, floorTop, width, 160);
    cairo_clip(cr);
    fillRounded(cr, {0, floorTop, double(width), 160}, 0, rgb(230, 225, 215));
    for (int row = 0; row < 5; ++row) {
        for (int col = -2; col < 18; ++col) {
            if ((row + col) % 2 == 0) {
                const double y0 = floorTop + row * 32, y1 = y0 + 32;
                const double spread0 = 0.8 + 0.05 * row, spread1 = spread0 + 0.05;
                auto at = [&](double c, double s) { return 512 + (c * 64 - 512) * s; };
                cairo_move_to(cr, at(col, spread0), y0);
                cairo_line_to(cr, at(col + 1, spread0), y0);
                cairo_line_to(cr, at(col + 1, spread1), y1);
                cairo_line_to(cr, at(col, spread1), y1);
                cairo_close_path(cr);
            }
        }
    }
    setColour(cr, rgb(90, 110, 130));
    cairo_fill(cr);
    cairo_restore(cr);
    fillRoundedGradient(cr, {0, floorTop, double(width), 18}, 0, rgb(0, 0, 0, 0.3), rgb(0, 0, 0, 0));
    fillRoundedGradient(cr, {0, 0, double(width), 60}, 0, rgb(250, 250, 248), rgb(225, 225, 220));
}

void bedroomBackground(cairo_t* cr, int width, int height) {
    auto y = [height](double designY) { return height - designY; };
    // The right-hand wall's foot, where it meets the floor, falls from the corner
    // to the frame's edge; the wardrobe's feet stand just in front of it.
    constexpr double kCornerX = 753.58, kCornerFoot = 241.2, kEdgeFoot = 217;
    // The ceiling above the back wall's top edge, a little over the wall so that
    // no seam shows.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, 0);
    cairo_line_to(cr, kCornerX, y(672));
    cairo_line_to(cr, 0, y(761));
    cairo_close_path(cr);
    setColour(cr, rgb(245, 240, 235));
    cairo_fill(cr);
    // The right-hand wall in perspective, with a door.
    cairo_move_to(cr, kCornerX, y(672));
    cairo_line_to(cr, width, y(790));
    cairo_line_to(cr, width, y(kEdgeFoot));
    cairo_line_to(cr, kCornerX, y(kCornerFoot));
    cairo_close_path(cr);
    cairo_pattern_t* wallShade = cairo_pattern_create_linear(753, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(wallShade, 0, 0.80, 0.74, 0.82);
    cairo_pattern_add_color_stop_rgb(wallShade, 1, 0.88, 0.83, 0.90);
    cairo_set_source(cr, wallShade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wallShade);
    setColour(cr, rgb(150, 130, 150));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const DesignRect& door = kBedroomDoor;
    const double footSlope = (kEdgeFoot - kCornerFoot) / (width - kCornerX);
    auto footAt = [&](double x) { return kCornerFoot + (x - kCornerX) * footSlope; };
    cairo_move_to(cr, door.left, y(footAt(door.left) + 6));
    cairo_line_to(cr, door.left, y(door.top - 15));
    cairo_line_to(cr, door.right, y(door.top));
    cairo_line_to(cr, door.right, y(footAt(door.right) + 6));
    cairo_close_path(cr);
    fillAndOutline(cr, rgb(200, 170, 130), rgb(130, 100, 70), 3);
    fillCircle(cr, door.right - 10, y((footAt(door.right) + door.top) / 2), 4, rgb(120, 90, 50));
    // Skirting along both walls.
    line(cr, 0, y(248), kCornerX, y(248), rgb(250, 248, 245), 12);
    line(cr, kCornerX, y(248), width, y(kEdgeFoot + 7), rgb(235, 232, 228), 12);
    line(cr, kCornerX, y(kCornerFoot), kCornerX, y(672), rgb(150, 130, 150), 3);
}

void dressingRoomBackground(cairo_t* cr, int width, int height) {
    // The walls stand over the floor picture; only the floor shows through below.
    const double floorTop = height - 188;
    fillRoundedGradient(cr, {0, 0, double(width), floorTop}, 0, rgb(246, 228, 232), rgb(236, 210, 218));
    // The small diamonds sit on a grid of 64 by 64, and the rows stop 20 short of the floor.
    for (double x = 32; x < width; x += 64) {
        for (double yy = 90; yy < floorTop - 20; yy += 64) {
            // Shifts alternate rows by half a step. Row 90 gives int(1.4) = 1 and moves by 32, row
            // 154 gives 2 and does not move, and so on down the wall.
            const double off = (int(yy / 64) % 2) * 32;
            cairo_move_to(cr, x + off, yy - 10);
            cairo_line_to(cr, x + off + 8, yy);
            cairo_line_to(cr, x + off, yy + 10);
            cairo_line_to(cr, x + off - 8, yy);
            cairo_close_path(cr);
            setColour(cr, rgb(225, 190, 200));
            cairo_fill(cr);
        }
    }
    fillRoundedGradient(cr, {0, 0, double(width), 50}, 0, rgb(255, 255, 255), rgb(235, 225, 228));
    line(cr, 0, 52, width, 52, rgb(200, 170, 180), 3);
    // The board straddles the join between wall and floor, 10 rows above it and 12 below. For a
    // picture 768 high that is rows 570 to 592.
    fillRoundedGradient(cr, {0, floorTop - 10, double(width), 22}, 0, rgb(255, 255, 255), rgb(220, 210, 212));
}

// ---- the rooms' art: each item's piece and looks, each background's painting ---------

const RoomArt kRooms[kRoomCount] = {
    {"LIVING ROOM",
     {
         {Furniture::Wall,
          {look(rgb(236, 226, 205), rgb(220, 210, 190), rgb(200, 190, 170), 0),
           look(rgb(242, 222, 204), rgb(215, 160, 150), rgb(190, 120, 110), 1),
           look(rgb(205, 225, 232), rgb(150, 185, 205), rgb(245, 245, 245), 2),
           look(rgb(245, 238, 220), rgb(150, 105, 70), rgb(200, 150, 90), 3)}},
         {Furniture::Floor,
          {look(rgb(190, 182, 168), rgb(170, 160, 150), rgb(150, 140, 130), 0),
           look(rgb(190, 140, 95), rgb(150, 105, 65), rgb(120, 80, 50), 1),
           look(rgb(236, 232, 222), rgb(80, 82, 95), rgb(60, 60, 70), 2),
           look(rgb(175, 125, 80), rgb(140, 95, 55), rgb(110, 75, 45), 3)}},
         {Furniture::Rug,
          {kNone, look(rgb(170, 50, 50), rgb(235, 205, 150), rgb(60, 80, 140), 1),
           look(rgb(60, 90, 140), rgb(230, 225, 210), rgb(200, 160, 60), 2),
           look(rgb(120, 150, 90), rgb(240, 230, 200), rgb(170, 80, 60), 3)}},
         {Furniture::Sofa,
          {kNone, look(rgb(175, 60, 55), rgb(110, 70, 45), rgb(240, 200, 90), 1),
           look(rgb(120, 125, 138), rgb(40, 40, 45), rgb(240, 170, 60), 2),
           look(rgb(70, 110, 80), rgb(90, 60, 40), rgb(200, 170, 90), 3)}},
         {Furniture::WallClock,
          {kNone, look(rgb(150, 100, 60), rgb(60, 40, 30), rgb(200, 40, 40), 1),
           look(rgb(60, 130, 170), rgb(40, 40, 40), rgb(230, 120, 40), 2),
           look(rgb(120, 80, 50), rgb(200, 170, 80), rgb(200, 40, 40), 3)}},
         {Furniture::Picture,
          {kNone, look(rgb(110, 160, 80), rgb(200, 160, 70), rgb(240, 200, 80), 1),
           look(rgb(60, 90, 160), rgb(40, 40, 40), rgb(230, 120, 60), 2),
           look(rgb(230, 200, 170), rgb(120, 80, 50), rgb(180, 70, 90), 3)}},
         {Furniture::CeilingLamp,
          {kNone, look(rgb(230, 190, 90), rgb(120, 100, 60), rgb(0, 0, 0), 1),
           look(rgb(70, 130, 110), rgb(50, 50, 50), rgb(0, 0, 0), 2),
           look(rgb(245, 225, 200), rgb(180, 150, 100), rgb(0, 0, 0), 3)}},
         {Furniture::Plant,
          {kNone, look(rgb(80, 150, 70), rgb(190, 100, 70), rgb(0, 0, 0), 1),
           look(rgb(100, 160, 90), rgb(70, 110, 160), rgb(240, 120, 160), 2),
           look(rgb(60, 130, 80), rgb(225, 205, 170), rgb(0, 0, 0), 3)}},
         {Furniture::Bookcase,
          {kNone, look(rgb(160, 110, 65), rgb(120, 80, 50), rgb(200, 120, 60), 1),
           look(rgb(240, 240, 235), rgb(200, 200, 195), rgb(90, 160, 170), 2),
           look(rgb(95, 62, 42), rgb(200, 170, 90), rgb(180, 60, 60), 3)}},
         {Furniture::CoffeeTable,
          {kNone, look(rgb(165, 115, 72), rgb(120, 80, 50), rgb(90, 140, 200), 1),
           look(rgb(170, 210, 225), rgb(60, 60, 65), rgb(200, 80, 90), 2),
           look(rgb(110, 75, 50), rgb(220, 190, 100), rgb(240, 200, 80), 3)}},
     },
     340,
     livingRoomBackground},
    {"KITCHEN",
     {
         {Furniture::Cornice,
          {look(rgb(245, 245, 240), rgb(220, 220, 215), rgb(200, 200, 195), 0),
           look(rgb(150, 100, 60), rgb(110, 70, 40), rgb(90, 60, 30), 1),
           look(rgb(240, 235, 220), rgb(60, 110, 170), rgb(230, 170, 60), 2),
           look(rgb(70, 70, 75), rgb(240, 90, 80), rgb(250, 210, 80), 3)}},
         {Furniture::Wall,
          {look(rgb(232, 236, 226), rgb(215, 220, 210), rgb(200, 205, 195), 0),
           look(rgb(250, 240, 200), rgb(240, 200, 120), rgb(220, 120, 80), 1),
           look(rgb(210, 232, 215), rgb(150, 195, 160), rgb(255, 255, 255), 2),
           look(rgb(240, 228, 218), rgb(185, 130, 95), rgb(200, 100, 80), 3)}},
         {Furniture::Fridge,
          {kNone, look(rgb(245, 245, 245), rgb(170, 170, 175), rgb(240, 180, 60), 1),
           look(rgb(150, 210, 200), rgb(230, 230, 230), rgb(220, 90, 90), 2),
           look(rgb(190, 195, 205), rgb(90, 95, 105), rgb(90, 160, 220), 3)}},
         {Furniture::WallCabinets,
          {kNone, look(rgb(185, 135, 85), rgb(90, 60, 40), rgb(0, 0, 0), 1),
           look(rgb(245, 245, 242), rgb(150, 150, 150), rgb(0, 0, 0), 2),
           look(rgb(160, 115, 75), rgb(200, 80, 60), rgb(110, 170, 120), 3)}},
         {Furniture::Counter,
          {kNone, look(rgb(185, 135, 85), rgb(90, 60, 40), rgb(70, 70, 75), 1),
           look(rgb(245, 245, 242), rgb(150, 150, 150), rgb(200, 185, 160), 2),
           look(rgb(80, 120, 160), rgb(230, 200, 100), rgb(240, 240, 235), 3)}},
         {Furniture::Splashback,
          {kNone, look(rgb(250, 250, 248), rgb(200, 200, 200), rgb(180, 180, 180), 1),
           look(rgb(80, 160, 180), rgb(240, 200, 90), rgb(230, 110, 90), 2),
           look(rgb(240, 235, 220), rgb(60, 90, 160), rgb(90, 140, 200), 3)}},
         {Furniture::UtensilRail,
          {kNone, look(rgb(180, 185, 195), rgb(120, 125, 135), rgb(170, 100, 60), 1),
           look(rgb(150, 100, 60), rgb(200, 120, 50), rgb(220, 190, 80), 2),
           look(rgb(200, 200, 195), rgb(200, 110, 70), rgb(80, 150, 70), 3)}},
         {Furniture::CookerHood,
          {kNone, look(rgb(190, 195, 205), rgb(90, 95, 105), rgb(80, 200, 120), 1),
           look(rgb(60, 60, 65), rgb(40, 40, 40), rgb(80, 180, 250), 2),
           look(rgb(200, 120, 70), rgb(140, 80, 40), rgb(250, 220, 120), 3)}},
         {Furniture::PendantLights,
          {kNone, look(rgb(220, 80, 60), rgb(60, 60, 60), rgb(0, 0, 0), 1),
           look(rgb(230, 230, 220), rgb(180, 180, 170), rgb(0, 0, 0), 2),
           look(rgb(60, 60, 65), rgb(40, 40, 40), rgb(0, 0, 0), 3)}},
         {Furniture::DiningTable,
          {kNone, look(rgb(170, 120, 75), rgb(110, 75, 50), rgb(200, 90, 70), 1),
           look(rgb(248, 248, 245), rgb(150, 150, 155), rgb(230, 160, 60), 2),
           look(rgb(90, 130, 110), rgb(230, 220, 200), rgb(60, 60, 65), 3)}},
     },
     768,
     kitchenBackground},
    {"BEDROOM",
     {
         {Furniture::Wall,
          {look(rgb(226, 214, 232), rgb(210, 200, 220), rgb(190, 180, 200), 0),
           look(rgb(250, 220, 225), rgb(230, 170, 185), rgb(255, 255, 255), 1),
           look(rgb(200, 215, 240), rgb(160, 180, 220), rgb(250, 240, 200), 2),
           look(rgb(240, 235, 215), rgb(160, 130, 170), rgb(200, 170, 210), 3)}},
         {Furniture::Floor,
          {look(rgb(185, 175, 170), rgb(170, 160, 155), rgb(150, 140, 135), 0),
           look(rgb(200, 160, 115), rgb(160, 120, 80), rgb(130, 95, 60), 1),
           look(rgb(235, 225, 235), rgb(180, 150, 190), rgb(150, 120, 160), 2),
           look(rgb(160, 110, 75), rgb(125, 85, 55), rgb(100, 70, 45), 3)}},
         {Furniture::Window,
          {kNone, look(rgb(130, 190, 235), rgb(250, 250, 248), rgb(220, 120, 130), 1),
           look(rgb(250, 190, 140), rgb(130, 90, 60), rgb(0, 0, 0), 2),
           look(rgb(120, 170, 230), rgb(90, 120, 160), rgb(150, 100, 70), 3)}},
         {Furniture::Wardrobe,
          {kNone, look(rgb(175, 125, 80), rgb(130, 90, 55), rgb(230, 200, 110), 1),
           look(rgb(245, 245, 242), rgb(200, 200, 200), rgb(160, 160, 170), 2),
           look(rgb(150, 180, 200), rgb(250, 250, 245), rgb(220, 180, 90), 3)}},
         {Furniture::Rug,
          {kNone, look(rgb(230, 160, 180), rgb(255, 240, 245), rgb(160, 90, 130), 1),
           look(rgb(240, 230, 200), rgb(160, 130, 90), rgb(90, 130, 170), 2),
           look(rgb(110, 90, 150), rgb(230, 210, 240), rgb(240, 200, 90), 3)}},
         {Furniture::BedsideTable,
          {kNone, look(rgb(175, 125, 80), rgb(230, 200, 110), rgb(240, 230, 200), 1),
           look(rgb(245, 245, 240), rgb(200, 200, 200), rgb(250, 200, 120), 2),
           look(rgb(70, 70, 80), rgb(200, 200, 200), rgb(230, 100, 120), 3)}},
         {Furniture::Bed,
          {kNone, look(rgb(200, 80, 100), rgb(150, 100, 60), rgb(250, 220, 120), 1),
           look(rgb(90, 130, 190), rgb(200, 190, 180), rgb(250, 250, 250), 2),
           look(rgb(230, 200, 120), rgb(60, 60, 70), rgb(200, 170, 80), 3)}},
         {Furniture::Curtains,
          {kNone, look(rgb(170, 40, 60), rgb(200, 160, 70), rgb(230, 190, 80), 1),
           look(rgb(240, 240, 250), rgb(160, 160, 170), rgb(200, 180, 220), 2),
           look(rgb(150, 190, 150), rgb(120, 150, 120), rgb(200, 120, 80), 3)}},
         {Furniture::WallShelf,
          {kNone, look(rgb(160, 110, 70), rgb(200, 60, 60), rgb(90, 140, 200), 1),
           look(rgb(240, 240, 235), rgb(120, 90, 60), rgb(230, 150, 170), 2),
           look(rgb(90, 60, 45), rgb(240, 200, 80), rgb(120, 180, 200), 3)}},
         {Furniture::Chest,
          {kNone, look(rgb(175, 125, 80), rgb(230, 200, 110), rgb(220, 120, 150), 1),
           look(rgb(245, 240, 235), rgb(180, 150, 110), rgb(140, 170, 210), 2),
           look(rgb(120, 160, 190), rgb(250, 250, 245), rgb(240, 200, 100), 3)}},
     },
     768,
     bedroomBackground},
    {"DRESSING ROOM",
     {
         {Furniture::WardrobeWall,
          {kNone, look(rgb(190, 145, 100), rgb(120, 85, 55), rgb(0, 0, 0), 1),
           look(rgb(250, 248, 245), rgb(190, 170, 120), rgb(0, 0, 0), 2),
           look(rgb(225, 215, 235), rgb(160, 140, 180), rgb(0, 0, 0), 3)}},
         {Furniture::ClothesRail,
          {kNone, look(rgb(120, 120, 130), rgb(60, 110, 180), rgb(220, 80, 100), 1),
           look(rgb(200, 170, 80), rgb(240, 240, 235), rgb(80, 160, 120), 2),
           look(rgb(80, 60, 45), rgb(240, 190, 70), rgb(150, 90, 170), 3)}},
         {Furniture::Mirror,
          {kNone, look(rgb(160, 110, 65), rgb(0, 0, 0), rgb(0, 0, 0), 1),
           look(rgb(215, 175, 70), rgb(0, 0, 0), rgb(250, 240, 200), 2),
           look(rgb(245, 245, 245), rgb(0, 0, 0), rgb(0, 0, 0), 3)}},
         {Furniture::Mannequin,
          {kNone, look(rgb(190, 30, 60), rgb(0, 0, 0), rgb(250, 210, 90), 1),
           look(rgb(60, 130, 210), rgb(0, 0, 0), rgb(250, 250, 250), 2),
           look(rgb(70, 70, 80), rgb(0, 0, 0), rgb(220, 190, 90), 3)}},
         {Furniture::Floor,
          {look(rgb(200, 192, 185), rgb(180, 172, 165), rgb(160, 150, 145), 0),
           look(rgb(215, 175, 130), rgb(170, 130, 90), rgb(140, 100, 65), 1),
           look(rgb(250, 245, 245), rgb(60, 60, 70), rgb(40, 40, 50), 2),
           look(rgb(190, 140, 95), rgb(150, 105, 65), rgb(120, 80, 50), 3)}},
         {Furniture::Rug,
          {kNone, look(rgb(240, 170, 190), rgb(255, 245, 248), rgb(200, 90, 130), 1),
           look(rgb(90, 80, 140), rgb(240, 220, 160), rgb(200, 170, 230), 2),
           look(rgb(240, 230, 210), rgb(190, 160, 110), rgb(110, 160, 150), 3)}},
         {Furniture::CoatStand,
          {kNone, look(rgb(120, 80, 50), rgb(150, 60, 60), rgb(60, 90, 150), 1),
           look(rgb(40, 40, 45), rgb(200, 170, 120), rgb(220, 100, 120), 2),
           look(rgb(230, 230, 225), rgb(90, 130, 90), rgb(240, 190, 60), 3)}},
         {Furniture::Chandelier,
          {kNone, look(rgb(210, 170, 60), rgb(0, 0, 0), rgb(230, 80, 80), 1),
           look(rgb(220, 225, 235), rgb(0, 0, 0), rgb(0, 0, 0), 2),
           look(rgb(60, 60, 65), rgb(0, 0, 0), rgb(0, 0, 0), 3)}},
         {Furniture::Pouf,
          {kNone, look(rgb(230, 120, 150), rgb(0, 0, 0), rgb(250, 230, 120), 1),
           look(rgb(80, 170, 170), rgb(200, 170, 110), rgb(0, 0, 0), 2),
           look(rgb(150, 110, 190), rgb(60, 50, 45), rgb(0, 0, 0), 3)}},
         {Furniture::Handbag,
          {kNone, look(rgb(200, 60, 70), rgb(120, 40, 40), rgb(240, 200, 80), 1),
           look(rgb(40, 40, 45), rgb(220, 190, 90), rgb(0, 0, 0), 2),
           look(rgb(240, 200, 140), rgb(160, 110, 60), rgb(80, 140, 190), 3)}},
     },
     768,
     dressingRoomBackground},
    {"STUDY ROOM",
     {
         {Furniture::Wall,
          {look(rgb(222, 228, 214), rgb(205, 212, 198), rgb(190, 195, 185), 0),
           look(rgb(215, 230, 215), rgb(140, 170, 140), rgb(100, 130, 100), 1),
           look(rgb(240, 228, 200), rgb(200, 170, 120), rgb(150, 110, 70), 2),
           look(rgb(225, 232, 240), rgb(70, 90, 120), rgb(200, 170, 90), 3)}},
         {Furniture::Floor,
          {look(rgb(175, 168, 158), rgb(160, 152, 142), rgb(140, 132, 122), 0),
           look(rgb(160, 110, 70), rgb(125, 85, 50), rgb(100, 65, 40), 1),
           look(rgb(220, 215, 200), rgb(110, 60, 55), rgb(90, 50, 45), 2),
           look(rgb(150, 105, 70), rgb(115, 80, 50), rgb(90, 60, 40), 3)}},
         {Furniture::Desk,
          {kNone, look(rgb(150, 100, 60), rgb(220, 190, 100), rgb(60, 90, 160), 1),
           look(rgb(200, 225, 235), rgb(70, 75, 85), rgb(220, 80, 80), 2),
           look(rgb(110, 70, 45), rgb(200, 170, 90), rgb(40, 40, 40), 3)}},
         {Furniture::DeskLamp,
          {kNone, look(rgb(220, 70, 60), rgb(60, 60, 65), rgb(200, 200, 200), 1),
           look(rgb(40, 130, 80), rgb(200, 170, 80), rgb(0, 0, 0), 2),
           look(rgb(250, 230, 200), rgb(200, 150, 120), rgb(0, 0, 0), 3)}},
         {Furniture::Screen,
          {kNone, look(rgb(50, 50, 55), rgb(80, 80, 85), rgb(70, 140, 220), 1),
           look(rgb(200, 200, 205), rgb(150, 150, 155), rgb(100, 190, 160), 2),
           look(rgb(225, 215, 190), rgb(150, 140, 120), rgb(40, 60, 40), 3)}},
         {Furniture::Books,
          {kNone, look(rgb(170, 50, 45), rgb(40, 90, 150), rgb(215, 170, 60), 1),
           look(rgb(60, 130, 70), rgb(120, 70, 130), rgb(200, 120, 60), 2),
           look(rgb(90, 60, 45), rgb(200, 170, 90), rgb(60, 100, 160), 3)}},
         {Furniture::DeskChair,
          {kNone, look(rgb(50, 55, 65), rgb(90, 95, 105), rgb(0, 0, 0), 1),
           look(rgb(170, 120, 75), rgb(200, 80, 70), rgb(0, 0, 0), 2),
           look(rgb(120, 60, 40), rgb(60, 40, 30), rgb(0, 0, 0), 3)}},
         {Furniture::Plant,
          {kNone, look(rgb(70, 140, 70), rgb(230, 230, 225), rgb(0, 0, 0), 1),
           look(rgb(110, 170, 100), rgb(200, 110, 70), rgb(250, 200, 80), 2),
           look(rgb(50, 120, 80), rgb(60, 60, 65), rgb(0, 0, 0), 3)}},
         {Furniture::WallLights,
          {kNone, look(rgb(210, 170, 60), rgb(150, 110, 40), rgb(0, 0, 0), 1),
           look(rgb(240, 230, 210), rgb(80, 80, 85), rgb(0, 0, 0), 2),
           look(rgb(70, 120, 110), rgb(200, 200, 195), rgb(0, 0, 0), 3)}},
         {Furniture::Bookcase,
          {kNone, look(rgb(150, 100, 60), rgb(110, 70, 45), rgb(200, 120, 60), 1),
           look(rgb(245, 245, 240), rgb(200, 200, 195), rgb(90, 160, 170), 2),
           look(rgb(80, 55, 40), rgb(200, 170, 90), rgb(170, 60, 60), 3)}},
     },
     344,
     studyRoomBackground},
};

// The pieces drawn off the rectangle their outline runs round (design frame,
// left, bottom, right, top), so that each stands on what holds it.
struct ItemArea {
    int room;
    int item;
    DesignRect area;
};
constexpr ItemArea kItemAreas[] = {
    // Kitchen: the wall reaches both edges of the frame; the counter's plinth stands on the floor; the hood
    // hangs over the hob, clear of the spice shelf (jars up to y 436) below it.
    {2, 2, {0, 160, 1024, 709}},
    {2, 5, {431, 158, 1024, 331}},
    {2, 8, {700, 440, 822, 570}},
    // Bedroom: the back wall reaches the left edge of the frame; the wall
    // shelf keeps to the back wall, left of the corner; the bedside table (by the
    // bed, left of the door) and the wardrobe stand on the floor in front of the
    // right-hand wall.
    {3, 1, {0, 241.2, 753.58, 762}},
    {3, 4, {860, 218, 1012, 705}},
    {3, 6, {650, 232, 806, 512}},
    {3, 9, {686, 555, 752, 665}},
    // Study: the wall reaches down behind the skirting; the lamp, the screen and
    // the books stand on the desk top (y 310.8).
    {5, 1, {0, 160, 1024, 768}},
    {5, 4, {250, 311, 420, 449}},
    {5, 5, {490, 311, 654, 415}},
    {5, 6, {672, 311, 815, 397}},
};

// Pieces that leave a gap for another hanging in front of them: room, item, and
// the item in front.
struct KeptClear {
    int room;
    int item;
    int front;
};
constexpr KeptClear kKeptClear[] = {
    {2, 4, 8},  // the kitchen's wall cabinets stand either side of the hood
};
// How far the gap reaches beyond the piece in front, on each side.
constexpr double kGapMargin = 6;

// The design frame's height; a background the table gives no y stands at its centre.
constexpr double kFrameHeight = 768;

// When the room adds its background among its items (1..10 in turn): before
// the first, or after the last.
int backgroundArrival(BackgroundStep step) {
    // The results are compared with the item numbers in drawingOrder(): 0 sorts before item 1 and
    // kItemsPerRoom + 1 after the last one. The throw after the switch catches a step that has no
    // case here, so that it does not get an arbitrary place.
    switch (step) {
        case BackgroundStep::BeforeItems:
            return 0;
        case BackgroundStep::AfterItems:
        case BackgroundStep::AfterPanel:
            return kItemsPerRoom + 1;
    }
    throw std::logic_error("a background step with no place among the items");
}

// Turns a missing outline into an exception, so that itemPicture() can use the reference without a
// test of its own.
const ItemOutline& outlineOf(int room, int item) {
    const ItemOutline* outline = findItemOutline(room, item);
    if (outline == nullptr) {
        throw std::runtime_error("no outline for an item");
    }
    return *outline;
}

// Every pixel a piece covers must have some red: the rooms pick a tapped item by
// the red of its drawn pixels, so a pure blue or green pixel would not count.
void keepSomeRed(Canvas& canvas) {
    // The pixels are edited behind cairo's back: pending drawing has to be flushed before the
    // memory is read, and the surface marked dirty once it has been changed.
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const uint32_t alpha = row[x] >> 24;
            // Pixels with an alpha below 8 are left alone, even where they have no red.
            if (alpha >= 8 && ((row[x] >> 16) & 0xff) == 0) {
                // Sets the stored red to 1, the smallest step. Stored colour is premultiplied and
                // may not exceed its alpha, which holds here as alpha is at least 8. Read back as
                // straight colour the red is 1 on an opaque pixel but (255 + 4) / 8 = 32 at alpha
                // 8.
                row[x] |= 1u << 16;
            }
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
}

DesignRect boundsOf(const OutlinePoint* points, int count) {
    DesignRect r = {1e9, 1e9, -1e9, -1e9};
    for (int k = 0; k < count; ++k) {
        r.left = std::min(r.left, points[k].x);
        r.right = std::max(r.right, points[k].x);
        r.bottom = std::min(r.bottom, points[k].y);
        r.top = std::max(r.top, points[k].y);
    }
    return r;
}

DesignRect boundsOf(const ItemOutline& o) {
    const DesignRect a = boundsOf(o.a, 4), b = boundsOf(o.b, 4);
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// An outline's frame in the coordinates of a picture whose top-left corner
// stands at design (left, top).
ItemFrame frameOf(const ItemOutline& o, double left, double top) {
    auto toPicture = [&](OutlinePoint d) { return Point{d.x - left, top - d.y}; };
    auto boxOf = [&](DesignRect r) {
        return Box{r.left - left, top - r.top, r.right - r.left, r.top - r.bottom};
    };
    ItemFrame f;
    f.box = boxOf(boundsOf(o));
    f.quad[0] = toPicture(o.a[0]);
    f.quad[1] = toPicture(o.a[1]);
    f.quad[2] = toPicture(o.a[2]);
    f.quad[3] = toPicture(o.b[1]);
    // A pair's two objects: each emitter's first three points run round one.
    f.first = boxOf(boundsOf(o.a, 3));
    f.second = boxOf(boundsOf(o.b, 3));
    return f;
}

void paintCard(cairo_t* cr, Box card, Colour border) {
    fillRoundedGradient(cr, card, 12, rgb(255, 252, 240), rgb(238, 228, 205));
    // A 3 wide line centred 1.5 inside the edge ends exactly on the edge of the card.
    strokeRounded(cr, card.inset(1.5), 12, border, 3);
}

// The part of an item's picture its small pictures show: the art itself, a
// piece of it for the long thin ones (a cornice would be a hairline), one of the
// two objects of a pair.
Box thumbnailView(const ItemPicture& p) {
    Box view = p.frame.first.w < p.frame.box.w * 0.5 ? p.frame.first : p.frame.box;
    if (view.w > view.h * 3.5) {
        const double w = view.h * 1.8;
        view = {view.cx() - w / 2, view.y, w, view.h};
    }
    return view.inset(-4);
}

// The part of the item's small-picture view that look `variant` draws on, so
// that a look drawn smaller than its frame still fills its card.
Box drawnView(int room, int item, int variant) {
    const ItemPicture p = itemPicture(room, item);
    Canvas canvas(p.width, p.height);
    paintItem(canvas.cr(), room, item, variant);
    const RgbaImage pixels = rgbaFromSurface(canvas.surface());
    const Box view = thumbnailView(p);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int y = std::max(0, int(view.y)); y < std::min(p.height, int(std::ceil(view.bottom()))); ++y) {
        for (int x = std::max(0, int(view.x)); x < std::min(p.width, int(std::ceil(view.right()))); ++x) {
            if (pixels.at(x, y)[3] >= 128) {
                left = std::min(left, double(x));
                right = std::max(right, x + 1.0);
                top = std::min(top, double(y));
                bottom = std::max(bottom, y + 1.0);
            }
        }
    }
    if (right < left) return view;
    return Box{left, top, right - left, bottom - top}.inset(-3);
}

// Paints an item so that `view` of its picture fills `target`, clipped to it.
void paintItemInto(cairo_t* cr, Box target, int room, int item, int variant) {
    const Box view = drawnView(room, item, variant);
    const double s = std::min(target.w / view.w, target.h / view.h);
    cairo_save(cr);
    cairo_rectangle(cr, target.x, target.y, target.w, target.h);
    cairo_clip(cr);
    cairo_translate(cr, target.cx() - view.cx() * s, target.cy() - view.cy() * s);
    cairo_scale(cr, s, s);
    paintItem(cr, room, item, variant);
    cairo_restore(cr);
}

}  // namespace

// Room numbers follow the order of kRooms: 1 is the living room, 2 the kitchen, 3 the bedroom, 4
// the dressing room and 5 the study. Reordering that table would pair the art with the wrong room
// tables and outlines.
const RoomArt& roomArt(int room) {
    if (room < 1 || room > kRoomCount) {
        throw std::runtime_error("no room " + std::to_string(room));
    }
    return kRooms[room - 1];
}

// The throwing form of findRoomTable(), for callers that cannot go on without a table.
const RoomTable& roomTable(int room) {
    const RoomTable* table = findRoomTable(room);
    if (table == nullptr) {
        throw std::runtime_error("no room table for room " + std::to_string(room));
    }
    return *table;
}

double backgroundCentreY(const RoomTable& room) {
    // Without a y of its own the background is centred at 384, which makes a picture 768 high
    // cover the whole frame.
    return room.backgroundY.value_or(kFrameHeight / 2);
}

std::optional<DesignRect> itemArea(int room, int item) {
    for (const ItemArea& a : kItemAreas) {
        if (a.room == room && a.item == item) {
            return a.area;
        }
    }
    return std::nullopt;
}

namespace {

// Art that reaches an edge of the frame is drawn a little past it: a sprite may
// stand between pixels, and its edge pixel would let the backdrop through.
DesignRect reachingPastTheFrame(DesignRect art) {
    constexpr double kBleed = 2;
    if (art.left <= 0) art.left = -kBleed;
    if (art.bottom <= 0) art.bottom = -kBleed;
    if (art.right >= 1024) art.right = 1024 + kBleed;
    if (art.top >= kFrameHeight) art.top = kFrameHeight + kBleed;
    return art;
}

// Where an item's art is drawn, in the design frame.
DesignRect artRect(int room, int item) {
    return reachingPastTheFrame(itemArea(room, item).value_or(boundsOf(outlineOf(room, item))));
}

}  // namespace

ItemPicture itemPicture(int room, int item) {
    const DesignPoint at = roomTable(room).items[item - 1].at;
    const ItemOutline& o = outlineOf(room, item);
    const DesignRect line = boundsOf(o);
    const DesignRect art = artRect(room, item);
    // The art's points: the outline's, with those on an edge of its rectangle
    // moved to the same edge of the art's.
    auto toArt = [&](OutlinePoint d) {
        const double x = d.x == line.left ? art.left : (d.x == line.right ? art.right : d.x);
        const double y = d.y == line.bottom ? art.bottom : (d.y == line.top ? art.top : d.y);
        return OutlinePoint{x, y};
    };
    ItemOutline drawn;
    for (int k = 0; k < 4; ++k) {
        drawn.a[k] = toArt(o.a[k]);
        drawn.b[k] = toArt(o.b[k]);
    }
    constexpr double kPad = 4;
    const double halfWidth =
        std::max({at.x - line.left, line.right - at.x, at.x - art.left, art.right - at.x});
    const double halfHeight =
        std::max({at.y - line.bottom, line.top - at.y, at.y - art.bottom, art.top - at.y});
    ItemPicture p;
    p.width = int(std::ceil(2 * (halfWidth + kPad)));
    p.height = int(std::ceil(2 * (halfHeight + kPad)));
    p.left = at.x - p.width / 2.0;
    p.top = at.y + p.height / 2.0;
    p.frame = frameOf(drawn, p.left, p.top);
    p.outline = frameOf(o, p.left, p.top);
    for (const KeptClear& k : kKeptClear) {
        if (k.room == room && k.item == item) {
            const DesignRect front = artRect(room, k.front);
            p.frame.gapLeft = front.left - kGapMargin - p.left;
            p.frame.gapRight = front.right + kGapMargin - p.left;
        }
    }
    return p;
}

// Draws with the picture's top left corner at the current origin. The variant indexes the looks
// directly and is not checked, so a caller that uses a negative number for a hidden item must skip
// it beforehand, as paintRoom() does.
void paintItem(cairo_t* cr, int room, int item, int variant) {
    const ItemArt& art = roomArt(room).items[item - 1];
    paintFurniture(cr, art.kind, itemPicture(room, item).frame, art.looks[variant]);
}

// Returns item numbers from back to front, with 0 in the place of the background. paintRoom() and
// the previews both follow this list, so they stack a room in the same way.
std::vector<int> drawingOrder(int room) {
    const RoomTable& table = roomTable(room);
    struct Layer {
        int z;
        int arrival;
        int item;
    };
    std::vector<Layer> layers;
    layers.push_back({table.backgroundZ, backgroundArrival(table.backgroundStep), 0});
    for (int i = 1; i <= kItemsPerRoom; ++i) {
        // The arrival of an item is its number, as the room adds its items in turn.
        layers.push_back({table.items[i - 1].z, i, i});
    }
    // Equal z-orders draw in the order the room adds its sprites.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        // With equal z, a background that arrives after the items gets arrival 11 in a room of ten
        // and is drawn over them; one that arrives before them gets 0 and lies underneath.
        // Arrivals differ within a room, so no two layers tie.
        return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
    });
    std::vector<int> order;
    for (const Layer& layer : layers) {
        order.push_back(layer.item);
    }
    return order;
}

// Paints a room into a frame of 1024 by 768 at the current origin. The array reference makes the
// compiler insist on one variant for each item, and a negative entry hides its item.
void paintRoom(cairo_t* cr, int room, const int (&variant)[kItemsPerRoom]) {
    const RoomArt& r = roomArt(room);
    const double backgroundY = backgroundCentreY(roomTable(room));
    // Shows through wherever neither the background nor an item covers the frame.
    fillRounded(cr, {0, 0, 1024, kFrameHeight}, 0, rgb(40, 35, 35));
    for (const int item : drawingOrder(room)) {
        if (item != 0 && variant[item - 1] < 0) {
            continue;
        }
        cairo_save(cr);
        if (item == 0) {
            // Turns the design centre of the background into its top row. A picture 340 high
            // centred at design 170 would start at 768 - 170 - 170 = 428 and end at the foot of
            // the frame.
            cairo_translate(cr, 0, kFrameHeight - backgroundY - r.backgroundHeight / 2.0);
            r.paintBackground(cr, 1024, r.backgroundHeight);
        } else {
            const ItemPicture p = itemPicture(room, item);
            // p.top counts upwards from the foot of the frame, so it is subtracted to get the row
            // of the picture's upper edge.
            cairo_translate(cr, p.left, kFrameHeight - p.top);
            paintItem(cr, room, item, variant[item - 1]);
        }
        cairo_restore(cr);
    }
}

VariantCard variantCard(int room, int item) {
    // The picture's centre stands 29 above the panel's foot, the screen's edge:
    // the card's foot stays 3 above it whatever the card's height.
    constexpr double kCentreAbovePanelFoot = 29, kCardFootAboveEdge = 3, kCardTop = 2;
    constexpr double kInnerWidth = 114, kLowest = 60, kHighest = 150, kNarrowest = 48;
    // A tall piece gets a tall card, so that its narrowest look is drawn at
    // least kNarrowest wide.
    double tallest = 0;
    for (int v = 1; v <= kVariantsPerItem; ++v) {
        const Box view = drawnView(room, item, v);
        tallest = std::max(tallest, view.h / view.w);
    }
    const double inner = std::round(std::clamp(kNarrowest * tallest, kLowest, kHighest));
    VariantCard c;
    c.card = {4, kCardTop, kInnerWidth + 2 * kCardInset, inner + 2 * kCardInset};
    c.width = 136;
    c.height = int(2 * (kCardTop + c.card.h + kCardFootAboveEdge - kCentreAbovePanelFoot));
    return c;
}

void writeItemPictures(const std::string& folder, int room, int item) {
    const ItemPicture p = itemPicture(room, item);
    const int firstLook = hasDefaultLook(roomTable(room), item) ? 0 : 1;
    for (int v = firstLook; v <= kVariantsPerItem; ++v) {
        Canvas canvas(p.width, p.height);
        paintItem(canvas.cr(), room, item, v);
        keepSomeRed(canvas);
        canvas.savePng(folder + "/" + formatName(kItemFormat, room, item, v));
    }
    // The panel's variant pictures: the card at the top, the rest of the picture
    // below the screen edge when the panel is open.
    const VariantCard layout = variantCard(room, item);
    for (int v = 1; v <= kVariantsPerItem; ++v) {
        Canvas canvas(layout.width, layout.height);
        const Box card = layout.card;
        paintCard(canvas.cr(), card, rgb(190, 150, 90));
        paintItemInto(canvas.cr(), card.inset(kCardInset), room, item, v);
        fillCircle(canvas.cr(), card.x + 14, card.y + 14, 11, rgb(230, 120, 60));
        drawText(canvas.cr(), std::to_string(v), card.x + 14, card.y + 14, 15, rgb(255, 255, 255));
        canvas.savePng(folder + "/" + formatName(kVariantPictureFormat, room, item, v));
    }
    // The price marker: the item on a round badge, a plate for the price label at
    // (48, 25) from the marker's bottom left, and a coin beside it.
    Canvas marker(120, 130);
    cairo_t* cr = marker.cr();
    fillRounded(cr, {6, 4, 108, 122}, 18, rgb(120, 70, 40, 0.35));
    fillCircle(cr, 60, 46, 42, rgb(255, 248, 230));
    cairo_arc(cr, 60, 46, 42, 0, 2 * M_PI);
    setColour(cr, rgb(230, 150, 50));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_arc(cr, 60, 46, 39, 0, 2 * M_PI);
    cairo_clip(cr);
    paintItemInto(cr, {24, 14, 72, 64}, room, item, 1);
    cairo_restore(cr);
    fillRounded(cr, {4, 88, 88, 34}, 10, rgb(255, 244, 214));
    strokeRounded(cr, {4, 88, 88, 34}, 10, rgb(200, 140, 60), 3);
    fillCircle(cr, 104, 105, 13, rgb(250, 200, 50));
    cairo_arc(cr, 104, 105, 13, 0, 2 * M_PI);
    setColour(cr, rgb(190, 130, 20));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    drawText(cr, "$", 104, 105, 16, rgb(190, 130, 20));
    marker.savePng(folder + "/" + formatName(kPriceMarkerFormat, room, item));
}

// Saves the bare background at the height given in kRooms. paintRoom() passes the same width and
// height to the same painter, so the button shows the room as the saved picture does.
void writeRoomBackground(const std::string& folder, int room) {
    const RoomArt& r = roomArt(room);
    Canvas canvas(1024, r.backgroundHeight);
    r.paintBackground(canvas.cr(), 1024, r.backgroundHeight);
    canvas.savePng(folder + "/" + formatName(kRoomBackgroundFormat, room));
}

void writeRoomButton(const std::string& folder, int room) {
    Canvas canvas(300, 230);
    cairo_t* cr = canvas.cr();
    const Box frame = {4, 4, 292, 222};
    fillRounded(cr, frame, 20, rgb(120, 70, 40));
    const Box view = frame.inset(10);
    cairo_save(cr);
    // The room is cut to rounded corners. The clip must be lifted before the golden border, which
    // lies outside it.
    roundedRect(cr, view, 12);
    cairo_clip(cr);
    int looks[kItemsPerRoom];
    // With look 1 throughout no entry is negative, so the button shows the room fully furnished.
    std::fill(std::begin(looks), std::end(looks), 1);
    drawFitted(cr, view, 1024, kFrameHeight, [&](cairo_t* c) { paintRoom(c, room, looks); });
    cairo_restore(cr);
    // The 5 wide line runs 3 inside the frame and covers 0.5 to 5.5 from its edge. The room starts
    // 10 inside, so a brown band stays visible between the two.
    strokeRounded(cr, frame.inset(3), 18, rgb(240, 190, 90), 5);
    // The room's name on a banner, and a plaque under the "%d/10" label at (159.8, 75).
    const Box& banner = kRoomNameBanner;
    Colour plate = kRoomBannerColour;
    // Makes a copy of the shared banner colour slightly see-through, so the room shimmers through
    // behind the name and the count.
    plate.a = 0.92;
    fillRounded(cr, banner, 14, plate);
    // A size of 24 is asked for, with 10 pixels kept free at both ends of the banner for a long
    // name.
    drawText(cr, roomArt(room).title, banner.cx(), banner.cy(),
             fitTextSize(cr, roomArt(room).title, 24, banner.w - 20), kRoomNameColour);
    fillRounded(cr, kRoomCountPlaque, 14, plate);
    strokeRounded(cr, kRoomCountPlaque, 14, rgb(200, 140, 60), 3);
    canvas.savePng(folder + "/" + formatName(kRoomButtonFormat, room));
}

}  // namespace assetgen
