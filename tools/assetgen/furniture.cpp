/*
 * Sends each furniture kind to the function that paints it, through a table indexed by the enum.
 * The painters run inside a saved cairo state with round joins and caps, so their pen settings and
 * clips do not reach the caller.
 */
#include "furniture.h"

#include <iterator>

#include "furniture_painters.h"

namespace assetgen {

namespace {

using namespace furniture;

using Painter = void (*)(cairo_t*, const ItemFrame&, const Look&);

// Indexed by Furniture, in its order.
constexpr Painter kPainters[] = {
    wall,       floorPiece,    rug,          sofa,        coffeeTable,  wallClock, picture,    ceilingLamp,
    plant,      bookcase,      cornice,      fridge,      wallCabinets, counter,   splashback, utensilRail,
    cookerHood, pendantLights, diningTable,  windowPiece, curtains,     wardrobe,  bed,        bedsideTable,
    wallShelf,  chest,         wardrobeWall, clothesRail, mirror,       mannequin, coatStand,  chandelier,
    pouf,       handbag,       desk,         deskLamp,    screenPiece,  books,     deskChair,  wallLights,
};
// Compares counts, not order: two swapped entries would still compile and paint the wrong piece.
// Insert a new kind at the same position in both lists.
static_assert(std::size(kPainters) == size_t(Furniture::WallLights) + 1);

}  // namespace

// The corners follow the order ItemFrame documents, and both halves of a pair get the whole box.
ItemFrame rectFrame(Box box) {
    ItemFrame f;
    f.box = box;
    f.quad[0] = {box.x, box.y};
    f.quad[1] = {box.x, box.bottom()};
    f.quad[2] = {box.right(), box.bottom()};
    f.quad[3] = {box.right(), box.y};
    f.first = box;
    f.second = box;
    return f;
}

// The kind is used as an index without a range check, so it must be a real enumerator. The current
// path is not part of cairo's saved state; a painter has to fill, stroke or clip what it builds.
void paintFurniture(cairo_t* cr, Furniture kind, const ItemFrame& frame, const Look& look) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    kPainters[size_t(kind)](cr, frame, look);
    cairo_restore(cr);
}

}  // namespace assetgen
