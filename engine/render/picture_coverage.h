#pragma once
// Which parts of a picture are see-through, solid or neither, measured once at
// load: the renderer then leaves the empty parts undrawn and draws the solid
// ones without blending, so a large picture with a few holes, or a strip of
// scenery in an empty frame, costs only the pixels that show.
//
// The picture is cut into square cells; a cell counts as empty (or solid) only
// when every texel linear filtering can reach from inside it, one beyond its
// edge, has alpha 0 (or 255). Runs of like cells in a row are one part, and
// rows with the same runs are merged.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct PicturePart {
    int x, y, width, height;  // pixels of the picture, origin top left
    bool opaque;
};

struct PictureCoverage {
    /// The parts worth drawing: solid ones first (they may go in any order,
    /// as no two overlap), then the rest; the empty cells are in none.
    std::vector<PicturePart> parts;
};

/// The coverage of a premultiplied RGBA picture (rows top-down); null when
/// cutting it up would save too little to pay for the extra quads.
std::shared_ptr<const PictureCoverage> measureCoverage(const std::uint8_t* rgba, int width, int height);

}  // namespace engine
