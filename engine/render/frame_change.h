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
/// black first): nowhere, in a part (the box of every quad drawn in one frame
/// and not in the same order in the other), or everywhere (another surface,
/// fit or frame that cannot be compared, or a part nearly as large).
FrameRedraw findRedraw(const FrameRecord& last, const FrameRecord& next);

}  // namespace engine
