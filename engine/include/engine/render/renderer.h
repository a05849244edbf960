#pragma once
// The GLES 2.0 renderer. Nodes queue quads and custom commands; quads are
// batched into one dynamic vertex buffer and drawn in runs that share a
// texture and blend state. Commands execute in queue order on flush().
//
// What it leaves out, the picture staying the same: quads that draw no pixel
// (of no area, or outside the frame), blending for quads of an opaque picture
// at full opacity (they replace what is under them anyway), the frame's clear
// and every quad under a full-screen opaque quad, and depth and stencil clears
// (nothing draws with them). Plain drawing (renderer_probes.h) turns these off.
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

/// How much of a frame endFrame drew.
enum class Redraw {
    Nothing,  // the picture is the one drawn last: nothing was drawn (nothing to present)
    Part,     // only `parts` changed: drawn there alone, over the picture kept from the last frame
    Whole,    // drawn whole
};
struct FrameRedraw {
    Redraw kind = Redraw::Whole;
    /// What was drawn, in the surface's pixels (origin bottom left): a few
    /// rectangles apart from one another, each drawn in a pass of its own;
    /// the whole surface when drawn whole; none when nothing was.
    std::vector<PixelRect> parts;
};

enum class RedrawRule {
    EveryFrame,   // every frame drawn whole
    WhenChanged,  // a frame whose picture is the last one's is not drawn; the others whole
    /// As WhenChanged, and a frame where parts changed is drawn there alone,
    /// once for each part, scissored to it, over the last frame: the default framebuffer must keep its
    /// pixels from frame to frame. The picture is the same as a whole redraw.
    ChangedParts,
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
    /// The same for a part of a picture known to be solid (alpha 255 wherever
    /// the quad samples), which may then be drawn without blending.
    void addSolidQuad(const Texture* texture, const Vertex (&quad)[4], Blend blend);
    /// The picture of the last quad queued since the last flush (null before
    /// any, for a flat colour, and when drawing plain): what a picture queued
    /// next would share a sheet with to need no texture change.
    const Texture* getLastQueuedTexture() const;
    /// Queues a function run in order with the quads (e.g. a pixel read-back).
    /// It leaves the GL state it changes (bindings, capabilities, blending) as
    /// it found it: the renderer sets nothing again after it.
    void addCustomCommand(std::function<void()> fn);
    /// Executes everything queued, in order.
    void flush();
    /// flush() and present; the platform swaps buffers (unless nothing was drawn,
    /// see setRedrawingChangesOnly).
    void endFrame();

    /// Which frames endFrame draws (EveryFrame by default; plain drawing
    /// draws every frame whole whatever the rule).
    void setRedrawRule(RedrawRule rule);
    RedrawRule getRedrawRule() const;
    /// The default framebuffer no longer holds the last frame (a window
    /// uncovered, a buffer swapped away): the next frame is drawn whole.
    void forgetLastFrame();
    /// What the last endFrame drew.
    const FrameRedraw& getLastRedraw() const;
    /// Copies the picture in `texture` (a framebuffer's colour of `pixels`
    /// size, kept from frame to frame) whole and unblended onto framebuffer
    /// `fbo` of the same size: how a window whose buffers are swapped away is
    /// shown a frame redrawn only where it changed (GLES 2 has no blit).
    /// Call it after endFrame; the last frame's statistics stay.
    void copyFrame(unsigned texture, Size pixels, unsigned fbo);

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

    /// The renderer sets each piece of GL state only when it changes. Another
    /// GL user in the same context that does not put back what it changed
    /// says so here: the next flush sets everything once.
    void forgetGlState();

private:
    friend class RendererProbes;  // the tests' and benchmarks' look inside (engine/render)
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
