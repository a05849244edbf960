#pragma once
// The five decoration rooms as the generator draws them: which piece each item
// is, where it stands (the rooms' own item positions and layers), its looks, and
// each room's background overlay. The outline of every item comes from the
// game's outline table, so the art always fills the path the reveal effect runs.

#include "canvas.h"
#include "furniture.h"

#include <string>
#include <vector>

namespace assetgen {

struct ItemArt {
    Furniture kind;
    double x, y;   // the item's position in the design frame (the sprite's centre)
    int z;         // the item sprite's z-order in its room
    Look looks[4]; // look 0 only for items with a default look
};

struct RoomArt {
    const char* title;
    ItemArt items[10];
    double backgroundY;       // design y of the background overlay's centre
    int backgroundHeight;     // its picture height (the width is always 1024)
    int backgroundZ;
    int backgroundOrder;      // when the room creates it: 0 before the items, 11 after
    void (*paintBackground)(cairo_t* cr, int width, int height);
};

/// Room 1..5.
const RoomArt& roomArt(int room);

// One item's picture: its size, and where its art lies within it.
struct ItemPicture {
    int width = 0;
    int height = 0;
    ItemFrame frame;  // in picture coordinates
    double left = 0;  // design x of the picture's left edge
    double top = 0;   // design y of the picture's top edge
};

/// The picture of item `item` (1..10) of `room`: centred on the item's position
/// and just large enough to hold the art within the item's outline.
ItemPicture itemPicture(int room, int item);

/// Paints the item in look `variant` (0..3) into a picture of itemPicture's size.
void paintItem(cairo_t* cr, int room, int item, int variant);

/// The room's layers from the bottom up, as the room stacks its sprites by
/// z-order: 0 stands for the background overlay, 1..10 for the items.
std::vector<int> drawingOrder(int room);

/// Paints the whole room at 1024 x 768 with every item in the given look
/// (variant[i - 1] for item i; -1 leaves the item out), layered as the room
/// layers its sprites.
void paintRoom(cairo_t* cr, int room, const int (&variant)[10]);

/// Writes every picture of one item: its looks, its variant pictures for the
/// panel and its price marker.
void writeItemPictures(const std::string& folder, int room, int item);
void writeRoomBackground(const std::string& folder, int room);
void writeRoomButton(const std::string& folder, int room);

}  // namespace assetgen
