/*
 * An offscreen picture: a texture with a framebuffer around it, sized in points for drawing and in
 * pixels for storage. Beginning and ending only queue commands on the current renderer, so quads
 * queued between them reach the texture when the renderer flushes. Reading back therefore flushes
 * first.
 */
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/services/log.h"
#include "gl_objects.h"

namespace engine {

RenderTarget::RenderTarget() = default;

RefPtr<RenderTarget> RenderTarget::create(int width, int height) {
    RefPtr<RenderTarget> rt(new RenderTarget());
    const float scale = Engine::exists() ? Engine::current().getContentScaleFactor() : 1.0f;
    rt->pointW_ = width;
    rt->pointH_ = height;
    // Rounded to whole pixels: 101 points at scale 1.5 make 152 pixels.
    rt->pixelW_ = int(std::lround(float(width) * scale));
    rt->pixelH_ = int(std::lround(float(height) * scale));
    rt->setContentSize({float(width), float(height)});

    // Put back below, so that creating a target does not redirect drawing already under way.
    const unsigned previous = gl::boundFramebuffer();
    rt->texture_ = gl::createTexture(rt->pixelW_, rt->pixelH_, nullptr);
    glGenFramebuffers(1, &rt->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt->texture_, 0);
    rt->depth_ = gl::attachDepthStencil(rt->pixelW_, rt->pixelH_);
    // An incomplete framebuffer is only logged; the target is still returned.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        warn("render target %dx%d is incomplete", rt->pixelW_, rt->pixelH_);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    return rt;
}

RenderTarget::~RenderTarget() {
    gl::deleteObject(gl::ObjectKind::Renderbuffer, depth_);
    gl::deleteObject(gl::ObjectKind::Framebuffer, fbo_);
    gl::deleteObject(gl::ObjectKind::Texture, texture_);
}

// Needs a matching end(): until the pop, quads queued later land in this target too.
void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    gl::noteTextureDrawnInto(texture_);
    if (Renderer* renderer = Renderer::current())
        renderer->pushTarget(fbo_, {float(pixelW_), float(pixelH_)}, {float(pointW_), float(pointH_)},
                             {r, g, b, a});
}

void RenderTarget::end() {
    if (Renderer* renderer = Renderer::current()) renderer->popTarget();
}

// The visit collects the subtree's draw items, starting from full opacity; they are then drawn in
// global z order.
void RenderTarget::visitInto(Renderer& renderer, const Node& node, const Affine& parentToWorld) {
    DrawQueue queue;
    node.visit(queue, parentToWorld, 255);
    queue.sortByGlobalZ();
    for (const DrawItem& item : queue.items) item.node->draw(renderer, item.world, item.opacity);
}

// Four bytes a pixel, bottom row first as GL reads them. Inside a frame, the flush also keeps that
// frame from being compared with the last one.
std::vector<std::uint8_t> RenderTarget::readAll() {
    if (Renderer* renderer = Renderer::current()) renderer->flush();
    std::vector<std::uint8_t> pixels(std::size_t(pixelW_) * std::size_t(pixelH_) * 4);
    const unsigned previous = gl::boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    Renderer::readPixels(0, 0, pixelW_, pixelH_, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    return pixels;
}

}  // namespace engine
