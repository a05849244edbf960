#pragma once
// The floor a frame is judged against: a minimal GLES 2.0 program drawing a
// recorded frame's quads from the same pixels, packed into as few 4096²
// textures as hold them. Nothing is decided per frame but uploading the
// vertices. Two ways:
//   Naive      every quad blended (premultiplied), after a clear every frame,
//              one draw call per page: the quads as the scene's nodes ask for them.
//   AsTheGame  the game's own drawn quads, the same work as the game: one draw
//              per change of page or blending, blending off where the game's is
//              off, its blend factors, and a clear only in frames the game clears.

#include <cstdint>
#include <vector>

#include "recorded_scene.h"

namespace bench {

class GlesFloor {
public:
    enum class Way { Naive, AsTheGame };
    /// Builds its texture and vertices from `scene` in the current GL context,
    /// drawing into `framebuffer` of `width` × `height`.
    GlesFloor(const RecordedScene& scene, unsigned framebuffer, int width, int height, Way way);
    ~GlesFloor();
    GlesFloor(const GlesFloor&) = delete;
    GlesFloor& operator=(const GlesFloor&) = delete;
    /// Draws frame `index` of the scene and waits for it (glFinish).
    void drawFrame(std::size_t index);
    /// The least any renderer pays for a scene with a full-screen picture: that
    /// picture alone, one quad from the same texture, no blending, no clear.
    void drawOneScreen();
    /// The part of the last frame drawn that was spent waiting in glFinish, in ms.
    double getLastFinishMs() const { return lastFinishMs_; }

private:
    struct V {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned page;
        std::size_t first, count;  // quads
        bool blended = true;
        unsigned source = 0, destination = 0;  // GL blend factors
    };
    void draw(const std::vector<V>& vertices, const std::vector<Batch>& batches, bool clear);
    std::vector<std::vector<V>> frames_;
    std::vector<bool> clears_;
    std::vector<std::vector<Batch>> batches_;
    std::vector<unsigned> pages_;
    unsigned program_ = 0, buffers_[2] = {0, 0};
    unsigned framebuffer_;
    int width_, height_;
    double lastFinishMs_ = 0;
};

}  // namespace bench
