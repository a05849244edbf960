#pragma once
// The peer a frame is judged against: SDL2's own renderer (opengles2 driver,
// batching on, linear filtering) drawing a recorded frame's quads from the same
// pixels as textures of its own, each with the game's blend composed through
// SDL_ComposeCustomBlendMode (premultiplied; additive for glowing particles),
// with SDL_RenderGeometry, finished every frame. It runs in SDL's offscreen
// video driver, with its own GL context. Given the game's own drawn quads
// (`culled`), it draws those the game drew unblended with blending off, and
// clears only in frames the game clears; given the naive list, it blends
// every quad and clears every frame.

#include <memory>

#include "recorded_scene.h"

namespace bench {

class SdlPeer {
public:
    /// Opens the SDL window and renderer and makes its textures from `scene`;
    /// throws when SDL cannot.
    SdlPeer(const RecordedScene& scene, int width, int height, bool culled);
    ~SdlPeer();
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;
    /// Makes SDL's context current (after another GL user had its own), then
    /// draws frame `index` of the scene and waits for it.
    void drawFrame(std::size_t index);
    /// Makes SDL's own GL context current on this thread.
    void makeCurrent();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
