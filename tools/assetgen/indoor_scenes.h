#pragma once
// The indoor hidden-object scenes, each a room packed from wall to floor.

#include "scene_canvas.h"

namespace assetgen {

void composeParlour(SceneCanvas& scene);
void composeKitchen(SceneCanvas& scene);
void composeAttic(SceneCanvas& scene);
void composeToyRoom(SceneCanvas& scene);
void composeWorkshop(SceneCanvas& scene);
void composeLibrary(SceneCanvas& scene);

// What each room puts on a bare spot of its wall or floor.
void fillParlour(SceneCanvas& scene, Box spot);
void fillKitchen(SceneCanvas& scene, Box spot);
void fillAttic(SceneCanvas& scene, Box spot);
void fillToyRoom(SceneCanvas& scene, Box spot);
void fillWorkshop(SceneCanvas& scene, Box spot);
void fillLibrary(SceneCanvas& scene, Box spot);

}  // namespace assetgen
