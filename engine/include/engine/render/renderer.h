#pragma once
// The GLES 2.0 renderer. Nodes queue quads and custom commands; quads are
// batched into one dynamic vertex buffer and drawn in runs that share a
// texture and blend state. Commands execute in queue order on flush().
//
// All calls are made on the main thread with the GL context current.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Texture;

enum class Blend {
    Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA: sprites (textures are premultiplied on load)
    Additive,       // SRC_ALPHA, ONE: particles that glow
    Alpha,          // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
};

/// One corner of a quad: design-frame position, texture coordinate, colour
/// (premultiplied by the caller when the blend needs it).
struct Vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer of the running game (null before the platform made one).
    static Renderer* current();

    /// The framebuffer frames are drawn into (0 = the window's own; the
    /// headless context's screen FBO otherwise).
    void setDefaultFramebuffer(unsigned fbo);
    unsigned getDefaultFramebuffer() const;

    /// Starts a frame into the default framebuffer of `pixels` size, mapping the
    /// design frame `design` onto all of it (exact fit), cleared to black.
    void beginFrame(Size pixels, Size design);
    /// The same into `viewport` only (origin top left): the whole surface is
    /// cleared to black and the design frame is mapped onto the viewport.
    void beginFrame(Size pixels, PixelRect viewport, Size design);
    /// Queues a quad of 4 vertices in the order bottom-left, bottom-right,
    /// top-left, top-right. A null texture draws a flat colour.
    void addQuad(const Texture* texture, const Vertex (&quad)[4], Blend blend);
    /// Queues a function run in order with the quads (e.g. a pixel read-back).
    void addCustomCommand(std::function<void()> fn);
    /// Executes everything queued, in order.
    void flush();
    /// flush() and present; the platform swaps buffers.
    void endFrame();

    /// Colour-write mask for later draws (applied in queue order).
    void setColorMask(bool r, bool g, bool b, bool a);
    /// Restricts later draws and clears (a pushed target's too) to `pixels` of
    /// whatever target is bound then, origin bottom left; nothing lifts it.
    /// Applied in queue order; a new frame starts without.
    void setScissor(std::optional<PixelRect> pixels);
    /// Offscreen targets: draws between push and pop go into `fbo` of `pixels`
    /// size, with the design frame mapped to it. Applied in queue order.
    void pushTarget(unsigned fbo, Size pixels, Size design, Color4F clear);
    void popTarget();

    /// Reads pixels from the framebuffer bound now (RGBA8, rows bottom-up).
    static void readPixels(int x, int y, int w, int h, std::uint8_t* out);

    /// Statistics of the last flush, for tests and benchmarks.
    std::size_t getLastDrawCalls() const;
    std::size_t getLastQuadCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
