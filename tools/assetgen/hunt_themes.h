#pragma once
// The ten scenes of the hidden-object levels (a parlour, a garden, a kitchen, a
// beach...), each seen three times: levels 1-10 by day, 11-20 in the late
// afternoon, 21-30 in the evening. A theme gives the scene's colours, the six
// library shapes that belong to its scenery (a beach has its starfish and
// sailboats; they are never among the objects to find there), the painter that
// composes it, and the filler for any spot of it left bare.

#include <array>

#include "canvas.h"

namespace assetgen {

class SceneCanvas;

enum class Setting { Indoor, Outdoor };

struct HuntPalette {
    Colour wall;                    // the back wall, or the sky
    Colour floor;                   // the floor, or the ground
    Colour wood;                    // furniture, trunks, crates
    Colour trim;                    // frames, rims, stone
    std::array<Colour, 8> colours;  // the scene's own colours: fabrics, paints, fruit, flowers
};

struct HuntTheme {
    const char* name;
    Setting setting;
    double horizon;  // picture y where the floor or the ground begins
    HuntPalette palette;
    double books;  // how much of the shelves holds books,
    double jars;   // jars and tins, rather than single things
    std::array<const char*, 6> ornaments;
    void (*compose)(SceneCanvas& scene);
    /// Paints something that belongs in `spot` (a shelf on a wall, a cloud in the
    /// sky, a bush on the ground), so that no part of the scene stays bare.
    void (*fillGap)(SceneCanvas& scene, Box spot);
};

inline constexpr int kHuntThemes = 10;

const HuntTheme& huntTheme(int level);

enum class TimeOfDay { Day, Afternoon, Evening };
TimeOfDay timeOfDay(int level);

}  // namespace assetgen
