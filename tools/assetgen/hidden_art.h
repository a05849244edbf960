#pragma once
// The hidden-object levels as drawn: a busy scene per level and its thirty
// objects, each a different shape, standing where the game's placement table
// puts them. In the picture the objects wear the scene's light and colours, close
// to what surrounds them on hard levels, among look-alikes; on the panel they are
// outlined and upright, so the player knows what to look for.

#include <string>
#include <vector>

#include "camouflage.h"
#include "level_plan.h"
#include "scene_canvas.h"

namespace assetgen {

/// The light a level is seen in before its scene adds lamps and windows.
SceneLight lightOfTime(TimeOfDay time);

/// Paints a level's scenery into `scene`: its theme's composition, then
/// something to stand on under every object the composition left bare.
void paintHiddenScenery(SceneCanvas& scene);

/// The share of `object`'s box that the scenery of `scene` covers.
double sceneryUnder(const SceneCanvas& scene, const PlannedObject& object);

class HiddenLevelArt {
public:
    /// Paints level `level` (1..30): its scene, then its objects' colours.
    explicit HiddenLevelArt(int level);

    /// Writes "HO_bg_%d.png" and the level's thirty object and panel pictures.
    void write(const std::string& folder) const;

private:
    LevelPlan plan_;
    SceneCanvas scene_;
    std::vector<ObjectPaint> paints_;
};

void writeHiddenLevel(const std::string& folder, int level);

}  // namespace assetgen
