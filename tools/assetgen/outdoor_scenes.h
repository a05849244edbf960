#pragma once
// The outdoor hidden-object scenes, full from the treetops (or the kites) down to
// the front of the ground.

#include "scene_canvas.h"

namespace assetgen {

void composeGarden(SceneCanvas& scene);
void composeBeach(SceneCanvas& scene);
void composeForest(SceneCanvas& scene);
void composeMarket(SceneCanvas& scene);

}  // namespace assetgen
