#pragma once
// What a frame queued for the screen, kept so that the next frame can tell
// whether it shows anything else, and where.

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// One quad as a frame queued it, with what decides its pixels: the GL
/// texture at its contents' version, the blend, and the corners.
struct RecordedQuad {
    unsigned texture = 0;
    std::uint64_t textureVersion = 0;
    Blend blend = Blend::Premultiplied;
    bool unblended = false;
    Vertex corners[4];
};

struct FrameRecord {
    Size surface;
    PixelRect viewport;  // origin bottom left, as GL counts
    Size design;
    /// False when the frame queued more than quads (custom commands, targets,
    /// colour masks, scissors): what those draw is not known, so such a frame
    /// is drawn whole, and so is the one after it.
    bool comparable = true;
    std::vector<RecordedQuad> quads;
};

/// Where the picture of `next` differs from that of `last` (both cleared to
/// black first): nowhere; in a few parts apart from one another (round the
/// boxes of the quads drawn in one frame and not in the same order in the
/// other, boxes close together in one part, the fewest pixels wasted where
/// there would be many); or everywhere (another surface, fit or frame that
/// cannot be compared, or parts that cover about as much).
FrameRedraw findRedraw(const FrameRecord& last, const FrameRecord& next);

/// The pixels of a `surface` (origin bottom left) that the quad of the four
/// `corners`, in the design frame `design` fitted to `viewport`, may touch:
/// its box grown by one pixel on each side for safety, inside the surface
/// (empty when outside).
PixelRect pixelsTouched(const Vertex* corners, Size surface, const PixelRect& viewport, Size design);

/// Whether two rectangles share a pixel.
bool doOverlap(const PixelRect& a, const PixelRect& b);

}  // namespace engine
