#pragma once
// An offscreen render target: a framebuffer object with an RGBA8 texture.
// begin()/end() queue the switch into and out of the target on the renderer,
// so nodes visited between them draw into it when the queue is flushed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Renderer;
class Texture;

class RenderTarget : public Node {
public:
    /// `width` × `height` in points; the texture has that size times the content scale.
    static RefPtr<RenderTarget> create(int width, int height);
    ~RenderTarget() override;
    void beginWithClear(float r, float g, float b, float a);
    void end();
    /// Queues `node` (and its children) for drawing into whatever target is
    /// current, with `parentToWorld` as the transform above it.
    static void visitInto(Renderer& renderer, const Node& node, const Affine& parentToWorld);
    int getPixelWidth() const { return pixelW_; }
    int getPixelHeight() const { return pixelH_; }
    /// Reads the whole target (RGBA8, rows bottom-up); flushes the renderer first.
    std::vector<std::uint8_t> readAll();

protected:
    RenderTarget();
    unsigned fbo_ = 0, texture_ = 0, depth_ = 0;
    int pointW_ = 0, pointH_ = 0, pixelW_ = 0, pixelH_ = 0;
};

}  // namespace engine
