#pragma once
// A scene's frames as the engine drew them (every quad with its texture, blend
// and corners) and the pixels of every texture they used: what the floor and
// the SDL peer draw again, their own way.

#include <map>
#include <vector>

#include "engine/render/renderer.h"
#include "renderer_probes.h"

namespace bench {

struct RecordedTexture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // premultiplied RGBA, rows in upload order (top first)
};

struct RecordedScene {
    std::vector<std::vector<engine::DrawnQuad>> frames;
    std::map<unsigned, RecordedTexture> textures;  // by GL name, as last read
    std::map<unsigned, std::uint64_t> versions;    // the version of each read
    std::vector<double> drawCalls, drawnPixels, blendedPixels, clearedPixels;

    /// Keeps the renderer's last frame, reading the pixels of textures not seen before.
    void keepFrame(const engine::Renderer& renderer);
};

}  // namespace bench
