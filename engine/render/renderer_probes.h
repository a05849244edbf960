#pragma once
// What the tests and the benchmarks look at inside the renderer, and the
// switches they draw with: the last flush's statistics, the quads it drew,
// its GL state calls checked against GL, the area its quads cover, and plain
// drawing (the reference the screenshot tests compare with, which the
// harness's --plain-render turns on). The engine's own: the game never sees it.

#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// One quad as the last flush drew it, for benchmarks that draw the same frame
/// another way: the GL texture and its size, the blend asked for, and whether
/// it was drawn without blending.
struct DrawnQuad {
    unsigned texture;
    int textureWidth, textureHeight;
    Blend blend;
    bool unblended;
    Vertex corners[4];
};

/// The GL state calls the renderer made, and what checking found in them:
/// calls that set what GL already held, and calls left out though GL held
/// another value (see setCheckingGlState).
struct GlStateCounts {
    std::size_t calls = 0;
    std::size_t redundant = 0;
    std::size_t stale = 0;
};

/// What the last flush cost.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    /// Pixels written: by clears, and by quads (their area inside the viewport;
    /// measured only with setMeasuringFill on, and 0 otherwise).
    double clearedPixels = 0, drawnPixels = 0;
    /// The part of drawnPixels that was blended.
    double blendedPixels = 0;
    /// Quads left out because a full-screen opaque quad covers them.
    std::size_t coveredQuads = 0;
};

class RendererProbes {
public:
    /// Statistics of the last flush.
    static const FrameStats& getLastStats(const Renderer& renderer);

    /// On: every state call first asks GL what it holds, to count redundant
    /// and stale calls (slow).
    static void setCheckingGlState(Renderer& renderer, bool on);
    static GlStateCounts getGlStateCounts(const Renderer& renderer);

    /// On: every quad blended, the whole frame cleared first, as drawn without
    /// the renderer's shortcuts.
    static void setPlainDrawing(Renderer& renderer, bool on);
    static bool isPlainDrawing(const Renderer& renderer);
    /// On: each flush measures the area its quads cover (FrameStats' drawn and
    /// blended pixels), a clip of every quad that the game's frames do without.
    static void setMeasuringFill(Renderer& renderer, bool on);
    /// On: each flush keeps the quads it drew (getDrawnQuads) until the next one.
    static void setRecording(Renderer& renderer, bool on);
    static const std::vector<DrawnQuad>& getDrawnQuads(const Renderer& renderer);
};

}  // namespace engine
