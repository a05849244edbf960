#pragma once
// Placing pictures on atlas sheets: shelves of pictures sorted by height, on
// sheets no larger than a low-end phone's texture limit. Each picture gets a
// one-pixel border of its own edge pixels around it, so linear filtering at
// its edges samples what clamping to the edge would give a texture of its own.

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

/// The side of the largest sheet: what every GLES 2.0 phone can hold.
inline constexpr int kAtlasSheetSide = 2048;
/// The border of edge pixels around each picture.
inline constexpr int kAtlasBorder = 1;

struct AtlasPlace {
    std::size_t sheet = 0;
    int x = 0, y = 0;  // the picture's top-left pixel on its sheet (inside its border)
};

struct AtlasLayout {
    struct SheetSize {
        int width = 0, height = 0;
    };
    std::vector<SheetSize> sheets;
    /// One per picture given, in the order given; none for a picture too large for a sheet.
    std::vector<std::optional<AtlasPlace>> places;
};

struct PictureSize {
    int width = 0, height = 0;
};

/// Places `pictures` on as few sheets as the shelves need, each sheet cut down
/// to the area its shelves use.
AtlasLayout packAtlas(const std::vector<PictureSize>& pictures);

}  // namespace engine
