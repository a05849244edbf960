#pragma once
// The five decoration rooms as the generator draws them: which piece each item
// is, its looks, and how each room's background overlay is painted. Where each
// item and the overlay stand, their layers and which items show a default look
// come from the game's room table, and every item's outline from its outline
// table, so the art stands where the room puts it and fills the path the reveal
// effect runs.

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "furniture.h"
#include "room_table.h"

namespace assetgen {

// A rectangle in the design frame (y up).
struct DesignRect {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

struct ItemArt {
    Furniture kind;
    Look looks[kVariantsPerItem + 1];  // look 0 only for items with a default look
};

struct RoomArt {
    const char* title;  // the name on the room's button
    ItemArt items[kItemsPerRoom];
    /// The overlay's picture height (the width is always 1024): all of the
    /// frame, or from the frame's bottom to above the overlay's art.
    int backgroundHeight;
    void (*paintBackground)(cairo_t* cr, int width, int height);
};

/// Room 1..5.
const RoomArt& roomArt(int room);

/// The door in the bedroom's right-hand wall, part of its background overlay:
/// nothing that stands in the room may be drawn over it.
inline constexpr DesignRect kBedroomDoor = {814, 232, 856, 575};

/// The game's table of room 1..5.
const RoomTable& roomTable(int room);

/// Design y of the centre of the room's background overlay: the table's, or the
/// window centre when the table gives none.
double backgroundCentreY(const RoomTable& room);

/// Where the generator draws an item when that is not the rectangle its outline
/// runs round (a piece that must reach its desk, the floor or the frame's edge,
/// or keep clear of what stands behind it); nullopt: within the outline.
std::optional<DesignRect> itemArea(int room, int item);

// One item's picture: its size, and where its art lies within it.
struct ItemPicture {
    int width = 0;
    int height = 0;
    ItemFrame frame;    // where the art is drawn, in picture coordinates
    ItemFrame outline;  // the item's outline, in picture coordinates
    double left = 0;    // design x of the picture's left edge
    double top = 0;     // design y of the picture's top edge
};

/// The picture of item `item` (1..10) of `room`: centred on the item's position
/// and just large enough to hold its outline and its art.
ItemPicture itemPicture(int room, int item);

/// Paints the item in look `variant` (0..3) into a picture of itemPicture's size.
void paintItem(cairo_t* cr, int room, int item, int variant);

/// The room's layers from the bottom up, as the room stacks its sprites: by
/// z-order, equal ones in the order the room adds them (the background before
/// or after its items, by the table's creation step). 0 stands for the
/// background overlay, 1..10 for the items.
std::vector<int> drawingOrder(int room);

/// Paints the whole room at 1024 x 768 with every item in the given look
/// (variant[i - 1] for item i; -1 leaves the item out), layered as the room
/// layers its sprites.
void paintRoom(cairo_t* cr, int room, const int (&variant)[kItemsPerRoom]);

/// An item's variant picture for the panel: a card at the top of a picture
/// whose lower part hangs below the screen's edge. The card holds the item's
/// art whole; a tall piece gets a tall card, rising above the panel.
struct VariantCard {
    int width = 0;
    int height = 0;
    Box card;  // in picture coordinates
};
inline constexpr double kCardInset = 7;  // from the card's edge to the art's room
VariantCard variantCard(int room, int item);

/// Writes every picture of one item: its looks, its variant pictures for the
/// panel and its price marker.
void writeItemPictures(const std::string& folder, int room, int item);
void writeRoomBackground(const std::string& folder, int room);
void writeRoomButton(const std::string& folder, int room);

// The room button's picture (300 x 230, rows from the top): the room's name on a
// banner along the top, and a plaque under the "%d/10" label at (159.8, 75).
inline constexpr Box kRoomNameBanner = {30, 12, 240, 40};
inline constexpr Box kRoomCountPlaque = {96, 134, 128, 44};
inline constexpr Colour kRoomBannerColour = rgb(255, 240, 210);
inline constexpr Colour kRoomNameColour = rgb(135, 50, 19);

}  // namespace assetgen
