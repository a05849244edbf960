#pragma once
// The library of hidden objects: thirty-six things of clearly different shapes
// (a key, a cup, a star, a bell, an umbrella...). Every level shows thirty of them,
// in its own colours, both in the picture and on the panel; the scenery uses the
// other six as ornaments.

#include <vector>

#include "canvas.h"

namespace assetgen {

// The colours of one drawing of an object. The panel's drawing is outlined: every
// part gets an ink rim, so the player sees clearly what to look for. The picture's
// drawing is not: its parts are plain fills in the scene's colours, the drawing's
// own fixed colours (a white highlight, a grey blade) pulled toward `tint`.
struct ObjectColours {
    Colour main;
    Colour second;
    Colour ink = rgb(45, 30, 25);  // the rims, and details such as a clock's hands
    bool outlined = true;
    Colour tint;
    double tintAmount = 0.0;
};

// The rough outline of a thing, so the scenery can set look-alikes round an object.
enum class Silhouette { Round, Long, Tall, Wide, Spiky };

struct ObjectShape {
    const char* name;
    // Paints the object upright into the 100 x 100 box at the origin.
    void (*paint)(cairo_t* cr, const ObjectColours& colours);
    Silhouette silhouette;
};

/// The panel's drawing: outlined, in the object's own colours.
ObjectColours outlinedColours(Colour main, Colour second);
/// The picture's drawing: no outline, details in a dark tone of `main`.
ObjectColours sceneColours(Colour main, Colour second);

const std::vector<ObjectShape>& objectShapes();
/// The library shape called `name`; throws std::out_of_range when there is none.
const ObjectShape& objectShape(const char* name);

/// Draws `shape` into `target`, turned by `degrees` about its centre.
void drawObject(cairo_t* cr, const ObjectShape& shape, const ObjectColours& colours, Box target,
                double degrees);

}  // namespace assetgen
