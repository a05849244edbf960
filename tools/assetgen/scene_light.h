#pragma once
// The light of a hidden-object scene: an ambient colour that every surface is
// multiplied by, darker corners, and pools of light round windows and lamps. The
// background and the objects standing in it are lit by the same light, so an
// object takes the colour of the spot it stands in.

#include <vector>

#include "canvas.h"

namespace assetgen {

struct LightPool {
    double x = 0.0;  // picture coordinates
    double y = 0.0;
    double radius = 0.0;
    Colour colour;
    double strength = 0.0;  // added to the ambient multiplier at the centre
};

struct SceneLight {
    Colour ambient = rgb(255, 255, 255);
    double vignette = 0.0;  // how much the corners lose, 0..1
    std::vector<LightPool> pools;

    /// The multiplier (per channel, 0 up to a little over 1) at picture point (x, y).
    Colour at(double x, double y) const;
};

/// The light of a scene worked out once over its 1024 x 768 picture, on a grid of
/// 2 x 2 pixel cells: it changes far too slowly for the halving to show.
class LightMap {
public:
    explicit LightMap(const SceneLight& light);

    /// Lights an ARGB32 surface whose top-left pixel stands on picture pixel
    /// (originX, originY); pixels beyond the picture take the light of its edge.
    void apply(cairo_surface_t* surface, int originX, int originY) const;

private:
    std::vector<float> multipliers_;  // r, g, b per cell
};

}  // namespace assetgen
