/*
 * Declares free functions that share one signature, so a single list of function pointers can hold
 * them all and a caller can paint a piece without knowing which one it is. The cairo context
 * receives the drawing, ItemFrame says where the piece goes, and Look carries its colours and
 * style number. The frame and the look are const and nothing is returned, so a painter's result is
 * what it draws. A change to one parameter list has to be made in all of them, or they no longer
 * fit the same list.
 */
#pragma once
// Every furniture painter, file by file: the shell of a room (walls, floors and
// rugs), then each room's own pieces. furniture.cpp lists them in the order of
// Furniture.

#include "furniture.h"

namespace assetgen::furniture {

// walls, floors and rugs (furniture_walls.cpp)
void wall(cairo_t* cr, const ItemFrame& f, const Look& l);
// Like wall, it clips to f.quad but lays its pattern out over f.box, so the two must describe the
// same area.
void floorPiece(cairo_t* cr, const ItemFrame& f, const Look& l);
// Takes its shape from f.quad; f.box supplies only the width used to narrow the far edge when the
// quad is a plain rectangle.
void rug(cairo_t* cr, const ItemFrame& f, const Look& l);

// living room (furniture_living_room.cpp)
void sofa(cairo_t* cr, const ItemFrame& f, const Look& l);
void coffeeTable(cairo_t* cr, const ItemFrame& f, const Look& l);
void wallClock(cairo_t* cr, const ItemFrame& f, const Look& l);
void picture(cairo_t* cr, const ItemFrame& f, const Look& l);
void ceilingLamp(cairo_t* cr, const ItemFrame& f, const Look& l);
void plant(cairo_t* cr, const ItemFrame& f, const Look& l);
void bookcase(cairo_t* cr, const ItemFrame& f, const Look& l);

// kitchen (furniture_kitchen.cpp)
void cornice(cairo_t* cr, const ItemFrame& f, const Look& l);
void fridge(cairo_t* cr, const ItemFrame& f, const Look& l);
void wallCabinets(cairo_t* cr, const ItemFrame& f, const Look& l);
void counter(cairo_t* cr, const ItemFrame& f, const Look& l);
void splashback(cairo_t* cr, const ItemFrame& f, const Look& l);
void utensilRail(cairo_t* cr, const ItemFrame& f, const Look& l);
void cookerHood(cairo_t* cr, const ItemFrame& f, const Look& l);
void pendantLights(cairo_t* cr, const ItemFrame& f, const Look& l);
void diningTable(cairo_t* cr, const ItemFrame& f, const Look& l);

// bedroom (furniture_bedroom.cpp)
void windowPiece(cairo_t* cr, const ItemFrame& f, const Look& l);
void curtains(cairo_t* cr, const ItemFrame& f, const Look& l);
void wardrobe(cairo_t* cr, const ItemFrame& f, const Look& l);
void bed(cairo_t* cr, const ItemFrame& f, const Look& l);
void bedsideTable(cairo_t* cr, const ItemFrame& f, const Look& l);
void wallShelf(cairo_t* cr, const ItemFrame& f, const Look& l);
void chest(cairo_t* cr, const ItemFrame& f, const Look& l);

// dressing room (furniture_dressing_room.cpp)
void wardrobeWall(cairo_t* cr, const ItemFrame& f, const Look& l);
void clothesRail(cairo_t* cr, const ItemFrame& f, const Look& l);
void mirror(cairo_t* cr, const ItemFrame& f, const Look& l);
void mannequin(cairo_t* cr, const ItemFrame& f, const Look& l);
void coatStand(cairo_t* cr, const ItemFrame& f, const Look& l);
void chandelier(cairo_t* cr, const ItemFrame& f, const Look& l);
void pouf(cairo_t* cr, const ItemFrame& f, const Look& l);
void handbag(cairo_t* cr, const ItemFrame& f, const Look& l);

// study room (furniture_study_room.cpp)
void desk(cairo_t* cr, const ItemFrame& f, const Look& l);
void deskLamp(cairo_t* cr, const ItemFrame& f, const Look& l);
void screenPiece(cairo_t* cr, const ItemFrame& f, const Look& l);
void books(cairo_t* cr, const ItemFrame& f, const Look& l);
void deskChair(cairo_t* cr, const ItemFrame& f, const Look& l);
// Paints a pair, one light in f.first and one in f.second, and does not read f.box.
void wallLights(cairo_t* cr, const ItemFrame& f, const Look& l);

}  // namespace assetgen::furniture
