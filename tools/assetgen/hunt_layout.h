#pragma once
// Laying out a hidden-object scene: pieces of scenery stood side by side along a
// wall or a row of the floor, and a last pass that gives every bare spot of the
// picture something to show, so that no object stands on empty wall or sky.

#include <span>

#include "scene_canvas.h"

namespace assetgen {

// A kind of scenery piece and the sizes it comes in.
struct ScenePiece {
    void (*paint)(SceneCanvas& scene, Box box);
    double minWidth;
    double maxWidth;
    double minHeight;
    double maxHeight;
    double weight;  // how often it is chosen against the others of its row
};

/// Stands pieces chosen by weight side by side from `left` to `right`, each box's
/// bottom on `baseline` (give or take `jitter`), `gap` apart at most.
void standInRow(SceneCanvas& scene, std::span<const ScenePiece> pieces, double left, double right,
                double baseline, double jitter, double gap);

/// Stands pieces side by side from `left` to `right`, each filling the band from
/// `top` to `bottom` (their heights are not used): units along a wall.
void standAlong(SceneCanvas& scene, std::span<const ScenePiece> pieces, double left, double right, double top,
                double bottom, double gap);

/// Gives every object whose spot the scenery covers less than `bare` of
/// something to stand on (the theme's filler), then paints as many fillers again
/// at bare spots of `area` where no object stands, so that a filler does not tell
/// where an object is.
void backEveryObject(SceneCanvas& scene, Box area, double bare);

}  // namespace assetgen
