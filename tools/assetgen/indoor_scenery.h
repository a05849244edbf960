#pragma once
// The pieces the indoor hidden-object scenes are built from. Wall units fill a
// column of the back wall from its top to the floor; floor pieces stand with their
// box's bottom on the floor line they are given. Shelves, tables and piles carry
// small things (SceneCanvas::fillWithTrinkets) as densely as the level's clutter.

#include <span>

#include "scene_canvas.h"

namespace assetgen::indoor {

// The bare room, painted on the base layer.
void wallpaper(SceneCanvas& scene, Box wall);
void floorboards(SceneCanvas& scene, Box floor);
void rug(SceneCanvas& scene, Box box);
void roofBeams(SceneCanvas& scene, Box wall);
/// A window whose `glass` shows the sky of the time of day, in its frame and sill.
void windowPane(SceneCanvas& scene, Box glass, bool arched);

// Wall units.
void bookcase(SceneCanvas& scene, Box box);
void openShelves(SceneCanvas& scene, Box box);
void windowBay(SceneCanvas& scene, Box box);
void fireplace(SceneCanvas& scene, Box box);
void pictureWall(SceneCanvas& scene, Box box);
void dresser(SceneCanvas& scene, Box box);
void pegboard(SceneCanvas& scene, Box box);
void cubbyShelves(SceneCanvas& scene, Box box);
void wardrobe(SceneCanvas& scene, Box box);
void crateStack(SceneCanvas& scene, Box box);
void kitchenRun(SceneCanvas& scene, Box box);
void roundWindow(SceneCanvas& scene, Box box);

// Floor pieces.
void sofa(SceneCanvas& scene, Box box);
void armchair(SceneCanvas& scene, Box box);
void lampTable(SceneCanvas& scene, Box box);
void lowTable(SceneCanvas& scene, Box box);
void trunk(SceneCanvas& scene, Box box);
void bookPile(SceneCanvas& scene, Box box);
void basket(SceneCanvas& scene, Box box);
void crate(SceneCanvas& scene, Box box);
void pottedPlant(SceneCanvas& scene, Box box);
void stool(SceneCanvas& scene, Box box);
void workbench(SceneCanvas& scene, Box box);
void barrel(SceneCanvas& scene, Box box);
void globe(SceneCanvas& scene, Box box);
void cardboardBox(SceneCanvas& scene, Box box);
void cushions(SceneCanvas& scene, Box box);
void diningTable(SceneCanvas& scene, Box box);
void toyChest(SceneCanvas& scene, Box box);
void sack(SceneCanvas& scene, Box box);
void chair(SceneCanvas& scene, Box box);

// Small things for a bare spot of wall, each painted round the box it is given.
void smallShelf(SceneCanvas& scene, Box box);
void frame(SceneCanvas& scene, Box box);
void clock(SceneCanvas& scene, Box box);
void hangingPlant(SceneCanvas& scene, Box box);
void hangingPans(SceneCanvas& scene, Box box);
void pegRail(SceneCanvas& scene, Box box);
void wallPlates(SceneCanvas& scene, Box box);

// A filler and how often a room picks it.
struct Filler {
    void (*paint)(SceneCanvas& scene, Box box);
    double weight;
};

/// Fills a bare spot with one of `wall` above the floor line, one of `floor`
/// (floor pieces) below it.
void roomFiller(SceneCanvas& scene, Box spot, std::span<const Filler> wall, std::span<const Filler> floor);

}  // namespace assetgen::indoor
