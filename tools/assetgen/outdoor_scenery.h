#pragma once
// The pieces the outdoor hidden-object scenes are built from: sky, sea and
// ground on the base layer; trees, kites, huts, stalls and the rest on the
// scenery layer, each in the box it is given (standing on the box's bottom).

#include "scene_canvas.h"

namespace assetgen::outdoor {

// The bare scene, painted on the base layer.
void sky(SceneCanvas& scene, Box box);
void hills(SceneCanvas& scene, double horizon);
void sea(SceneCanvas& scene, Box box);
enum class Ground { Grass, Sand, Cobbles, Woodland };
void ground(SceneCanvas& scene, Box box, Ground kind);

// In the sky.
void cloud(SceneCanvas& scene, Box box);
void kite(SceneCanvas& scene, Box box);
void hotAirBalloon(SceneCanvas& scene, Box box);
void overhangingBranch(SceneCanvas& scene, Box box);
void bunting(SceneCanvas& scene, double x0, double y0, double x1, double y1);
void lanterns(SceneCanvas& scene, double x0, double y0, double x1, double y1);

// Standing on the ground.
void tree(SceneCanvas& scene, Box box);
void palm(SceneCanvas& scene, Box box);
void hedge(SceneCanvas& scene, Box box);
void fence(SceneCanvas& scene, Box box);
void shed(SceneCanvas& scene, Box box);
void bush(SceneCanvas& scene, Box box);
void flowerBed(SceneCanvas& scene, Box box);
void rock(SceneCanvas& scene, Box box);
void log(SceneCanvas& scene, Box box);
void fern(SceneCanvas& scene, Box box);
void stump(SceneCanvas& scene, Box box);
void beachHut(SceneCanvas& scene, Box box);
void parasol(SceneCanvas& scene, Box box);
void deckChair(SceneCanvas& scene, Box box);
void towel(SceneCanvas& scene, Box box);
void sandcastle(SceneCanvas& scene, Box box);
void pier(SceneCanvas& scene, Box box);
void rowingBoat(SceneCanvas& scene, Box box);
void windbreak(SceneCanvas& scene, Box box);
void lighthouse(SceneCanvas& scene, Box box);
void building(SceneCanvas& scene, Box box);
void stall(SceneCanvas& scene, Box box);
void cart(SceneCanvas& scene, Box box);
void wheelbarrow(SceneCanvas& scene, Box box);

// What fills a bare spot: in the sky or on the ground, by the spot's height.
void gardenFiller(SceneCanvas& scene, Box spot);
void beachFiller(SceneCanvas& scene, Box spot);
void forestFiller(SceneCanvas& scene, Box spot);
void marketFiller(SceneCanvas& scene, Box spot);

}  // namespace assetgen::outdoor
