#pragma once
// The floor a frame is judged against: a minimal GLES 2.0 program drawing a
// recorded frame's quads from the same pixels, packed into one texture, in one
// draw call with premultiplied blending after a colour clear. Nothing is
// decided per frame but uploading the vertices; it is what drawing those quads
// costs this GL at the least, with the blending a 2D game asks for everywhere.

#include <vector>

#include "recorded_scene.h"

namespace bench {

class GlesFloor {
public:
    /// Builds its texture and vertices from `scene` in the current GL context,
    /// drawing into `framebuffer` of `width` × `height`.
    GlesFloor(const RecordedScene& scene, unsigned framebuffer, int width, int height);
    ~GlesFloor();
    GlesFloor(const GlesFloor&) = delete;
    GlesFloor& operator=(const GlesFloor&) = delete;
    /// Draws frame `index` of the scene and waits for it (glFinish).
    void drawFrame(std::size_t index);
    /// The least any renderer pays for a scene with a full-screen picture: that
    /// picture alone, one quad from the same texture, no blending, no clear.
    void drawOneScreen();
    /// How many textures the quads needed (1 unless they did not fit one).
    std::size_t getTextureCount() const { return pages_.size(); }

private:
    struct V {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned page;
        std::size_t first, count;  // quads
    };
    void draw(const std::vector<V>& vertices, const std::vector<Batch>& batches, bool blendAndClear);
    std::vector<std::vector<V>> frames_;
    std::vector<std::vector<Batch>> batches_;
    std::vector<unsigned> pages_;
    unsigned program_ = 0, buffers_[2] = {0, 0};
    unsigned framebuffer_;
    int width_, height_;
};

}  // namespace bench
