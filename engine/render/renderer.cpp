#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "coverage_geometry.h"
#include "engine/render/texture.h"
#include "frame_change.h"
#include "gl_objects.h"
#include "gl_state.h"
#include "renderer_probes.h"
#include "shader.h"
#include "sprite_shader.h"

namespace engine {

namespace {

Renderer* g_current = nullptr;

// 16-bit indices: one draw call covers at most this many quads.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

struct BlendFactors {
    GLenum src, dst;
};
BlendFactors factorsOf(Blend b) {
    switch (b) {
        case Blend::Premultiplied:
            return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case Blend::Additive:
            return {GL_SRC_ALPHA, GL_ONE};
        case Blend::Alpha:
            return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

// A target: where draws go and how the design frame maps onto it. The
// viewport is in GL's convention (origin bottom left).
struct Target {
    unsigned fbo = 0;
    PixelRect viewport;
    Size design;
};

// All of a surface of `pixels` size.
PixelRect wholeSurface(Size pixels) {
    return {0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
}

struct QuadRun {
    GLuint texture;
    int sheetWidth, sheetHeight;  // the GL texture's size, for recordings
    Blend blend;
    bool unblended;  // an opaque picture at full opacity: drawn with blending off
    std::size_t firstQuad, quadCount;
};
// The clear that starts a frame: left out (`hidden`) when a full-screen opaque
// quad covers it, the part of the frame redrawn still set.
struct FrameClear {
    bool hidden = false;
};
struct Custom {
    std::function<void()> fn;
};
struct ColorMask {
    bool r, g, b, a;
};
struct Push {
    Target target;
    Color4F clear;
};
struct Pop {};
struct Scissor {
    std::optional<PixelRect> rect;
};
using Command = std::variant<QuadRun, Custom, ColorMask, Push, Pop, Scissor, FrameClear>;

bool isOpaqueQuad(const Texture& texture, const Vertex (&quad)[4], bool solidPart) {
    if (!texture.isOpaque() && !solidPart) return false;
    for (const Vertex& v : quad)
        if (v.a != 255) return false;
    return true;
}

}  // namespace

struct Renderer::Impl {
    GlState gl;
    ShaderProgram program{kSpriteVertexShader, kSpriteFragmentShader};
    GLint uProjection = program.uniform("u_projection");
    GLint aPosition = program.attribute("a_position");
    GLint aTexCoord = program.attribute("a_texCoord");
    GLint aColor = program.attribute("a_color");
    GLuint vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexBufferBytes = 0;
    std::shared_ptr<Texture> white = whiteTexture();

    std::vector<Vertex> vertices;  // queued for the next flush
    std::vector<Vertex> flushing;  // the ones the running flush draws
    std::vector<Command> commands;
    // Emptied storage of an earlier frame's commands and record, taken again
    // by the next: a frame allocates nothing for them once they are large enough.
    std::vector<Command> spareCommands;
    std::vector<RecordedQuad> spareQuads;

    unsigned defaultFbo = 0;
    Target root;                  // the frame's target, set by beginFrame
    Size surface;                 // the whole surface the frame is drawn on
    std::vector<Target> targets;  // pushed targets, applied while flushing

    std::vector<Size> queuedDesigns;  // the design frame of the target quads are queued for
    FrameStats stats;
    bool plain = false, recording = false, measuringFill = false;
    const Texture* lastQueued =
        nullptr;  // the picture of the last quad queued since a flush (null: none, or flat colour)
    std::vector<DrawnQuad> drawn;
    bool frameBegun = false;  // the next flush starts a frame: every colour written again

    RedrawRule rule = RedrawRule::EveryFrame;
    bool inFrame = false;             // between beginFrame and endFrame
    bool frameSplit = false;          // the frame was partly flushed before its end
    std::optional<FrameRecord> kept;  // the last frame drawn, while the framebuffer holds it
    FrameRedraw lastRedraw;
    std::vector<PixelRect> frameParts;      // the parts of the surface the running flush redraws (none: all)
    std::optional<PixelRect> frameScissor;  // the part of the surface the running pass redraws

    Impl();
    ~Impl();
    static std::shared_ptr<Texture> whiteTexture();
    void bindState();
    void applyTarget(const Target& t);
    void pointAttributesAt(std::size_t firstQuad);
    const Target& currentTarget() const { return targets.empty() ? root : targets.back(); }
    void drawRun(const QuadRun& run);
    void countFill(const QuadRun& run);
    void execute(Command& c);
    void queue(const Texture* texture, const Vertex (&quad)[4], Blend blend, bool solid);
    void clearColor(const Target& t);
    void applyFrameScissor() {
        gl.setEnabled(GL_SCISSOR_TEST, frameScissor.has_value());
        if (frameScissor) gl.setScissorBox(*frameScissor);
    }
    // Nothing draws with depth or stencil; plain drawing clears them as it always did.
    GLbitfield clearBits() const {
        return plain ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT
                     : GL_COLOR_BUFFER_BIT;
    }
    void leaveOutCovered(std::vector<Command>& commands);
    void drawPart(std::vector<Command>& commands, const PixelRect& part);
    FrameRecord recordQueuedFrame(std::vector<RecordedQuad> storage) const;
    bool drawsOnRoot() const;
    void discardQueued();
    void flushQueued();
    bool solidQuadsCover(const std::vector<Command>& commands) const;
};

Renderer::Impl::Impl() {
    gl.learn();
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    std::vector<GLushort> indices(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        // Corners arrive bottom-left, bottom-right, top-left, top-right.
        const auto v = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {
            v, GLushort(v + 1), GLushort(v + 2), GLushort(v + 2), GLushort(v + 1), GLushort(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    gl.bindElementBuffer(indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    gl.useProgram(program.getName());
    glUniform1i(program.uniform("u_texture"), 0);  // the one texture unit, for good
}

Renderer::Impl::~Impl() {
    gl::deleteObject(gl::ObjectKind::Buffer, vertexBuffer);
    gl::deleteObject(gl::ObjectKind::Buffer, indexBuffer);
}

std::shared_ptr<Texture> Renderer::Impl::whiteTexture() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return Texture::fromRgba(white, 1, 1);
}

// Everything the quad draws rely on, at the start of a flush: the cache makes
// no call for what is set already.
void Renderer::Impl::bindState() {
    gl.useProgram(program.getName());
    gl.setActiveTexture(GL_TEXTURE0);
    gl.bindArrayBuffer(vertexBuffer);
    gl.bindElementBuffer(indexBuffer);
    for (GLint a : {aPosition, aTexCoord, aColor}) gl.enableAttribute(GLuint(a));
    gl.setEnabled(GL_DEPTH_TEST, false);
    gl.setEnabled(GL_CULL_FACE, false);
    gl.setEnabled(GL_SCISSOR_TEST, false);
}

void Renderer::Impl::applyTarget(const Target& t) {
    gl.bindFramebuffer(t.fbo);
    if (t.viewport.width > 0 && t.viewport.height > 0) gl.setViewport(t.viewport);
    if (t.design.width > 0 && t.design.height > 0) {
        // Exact fit into the viewport: x and y stretch independently.
        gl.useProgram(program.getName());
        gl.setUniform4f(uProjection, {2.0f / t.design.width, 2.0f / t.design.height, -1.0f, -1.0f});
    }
}

// The attributes read from the vertex buffer's `firstQuad`th quad on: the
// 16-bit indices reach kQuadsPerDraw quads from there, and a frame seldom has
// more, so the pointers are set once and stay.
void Renderer::Impl::pointAttributesAt(std::size_t firstQuad) {
    const std::uintptr_t base = firstQuad * 4 * sizeof(Vertex);
    constexpr auto stride = GLsizei(sizeof(Vertex));
    gl.setAttributePointer(GLuint(aPosition), {2, GL_FLOAT, false, stride, 0, base + offsetof(Vertex, x)});
    gl.setAttributePointer(GLuint(aTexCoord), {2, GL_FLOAT, false, stride, 0, base + offsetof(Vertex, u)});
    gl.setAttributePointer(GLuint(aColor),
                           {4, GL_UNSIGNED_BYTE, true, stride, 0, base + offsetof(Vertex, r)});
}

void Renderer::Impl::drawRun(const QuadRun& run) {
    if (run.quadCount == 0) return;
    gl.bindTexture(run.texture);
    gl.setEnabled(GL_BLEND, !run.unblended);
    if (!run.unblended) {
        const BlendFactors f = factorsOf(run.blend);
        gl.setBlendFunc(f.src, f.dst);
    }
    const std::size_t end = run.firstQuad + run.quadCount;
    for (std::size_t q = run.firstQuad; q < end;) {
        // The window of quads the indices reach from where the attributes point.
        const std::size_t window = q / kQuadsPerDraw * kQuadsPerDraw;
        const std::size_t count = std::min(end, window + kQuadsPerDraw) - q;
        pointAttributesAt(window);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>((q - window) * 6 * sizeof(GLushort)));
        ++stats.drawCalls;
        q += count;
    }
    stats.quads += run.quadCount;
    if (measuringFill) countFill(run);
    if (recording) {
        for (std::size_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
            DrawnQuad d{run.texture, run.sheetWidth, run.sheetHeight, run.blend, run.unblended, {}};
            std::copy_n(flushing.begin() + std::ptrdiff_t(q * 4), 4, d.corners);
            drawn.push_back(d);
        }
    }
}

void Renderer::Impl::countFill(const QuadRun& run) {
    const Target& t = currentTarget();
    if (t.design.width <= 0 || t.design.height <= 0) return;
    const double sx = t.viewport.width / double(t.design.width),
                 sy = t.viewport.height / double(t.design.height);
    double pixels = 0;
    for (std::size_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
        const Vertex* v = &flushing[q * 4];
        // Corners as queued are bottom-left, bottom-right, top-left, top-right: round the edge.
        std::vector<Point> poly;
        for (int i : {0, 1, 3, 2}) poly.push_back({t.viewport.x + v[i].x * sx, t.viewport.y + v[i].y * sy});
        pixels += areaInside(std::move(poly), t.viewport);
    }
    stats.drawnPixels += pixels;
    if (!run.unblended) stats.blendedPixels += pixels;
}

void Renderer::Impl::clearColor(const Target& t) {
    glClear(clearBits());
    stats.clearedPixels += double(t.viewport.width) * double(t.viewport.height);
}

// Whether the unblended upright quads queued ahead of anything else hold every
// pixel of the frame between them.
bool Renderer::Impl::solidQuadsCover(const std::vector<Command>& commands) const {
    const double sx = root.viewport.width / double(root.design.width);
    const double sy = root.viewport.height / double(root.design.height);
    std::vector<std::array<double, 4>> rects;
    for (std::size_t c = 1; c < commands.size(); ++c) {
        const auto* run = std::get_if<QuadRun>(&commands[c]);
        if (!run) break;
        if (!run->unblended) continue;
        for (std::size_t q = run->firstQuad; q < run->firstQuad + run->quadCount; ++q) {
            const Vertex* v = &flushing[q * 4];
            if (!isUpright(v)) continue;
            rects.push_back({std::min(v[0].x, v[1].x) * sx, std::min(v[0].y, v[2].y) * sy,
                             std::max(v[0].x, v[1].x) * sx, std::max(v[0].y, v[2].y) * sy});
        }
    }
    return rectanglesCoverSurface(rects, root.viewport.width, root.viewport.height);
}

// The frame's clear, and every quad before the last full-screen opaque quad
// queued ahead of anything else, are hidden under it: they are left out.
void Renderer::Impl::leaveOutCovered(std::vector<Command>& commands) {
    if (plain || commands.empty() || !std::holds_alternative<FrameClear>(commands.front())) return;
    const bool wholeSurface = root.viewport.x == 0 && root.viewport.y == 0 &&
                              float(root.viewport.width) == surface.width &&
                              float(root.viewport.height) == surface.height;
    if (!wholeSurface) return;  // the bars outside the viewport still need their black
    std::size_t coverRun = 0, coverQuad = 0;
    bool found = false;
    for (std::size_t c = 1; c < commands.size(); ++c) {
        const auto* run = std::get_if<QuadRun>(&commands[c]);
        if (!run) break;
        if (!run->unblended) continue;
        for (std::size_t q = run->firstQuad; q < run->firstQuad + run->quadCount; ++q) {
            if (coversDesign(&flushing[q * 4], root.design)) {
                coverRun = c;
                coverQuad = q;
                found = true;
            }
        }
    }
    if (!found) {
        // Solid quads side by side (a wall above a floor) hide the clear too.
        if (solidQuadsCover(commands)) commands.front() = FrameClear{true};
        return;
    }
    for (std::size_t c = 1; c < coverRun; ++c) {
        auto& run = std::get<QuadRun>(commands[c]);
        stats.coveredQuads += run.quadCount;
        run.quadCount = 0;
    }
    auto& run = std::get<QuadRun>(commands[coverRun]);
    stats.coveredQuads += coverQuad - run.firstQuad;
    run.quadCount -= coverQuad - run.firstQuad;
    run.firstQuad = coverQuad;
    commands.front() = FrameClear{true};  // the clear goes; the part it kept to stays
}

// One pass of a frame redrawn in parts: its clear and the quads that may
// touch `part`, scissored to it. A part's pixels are each drawn by the same
// quads in the same order as in a whole frame, so they come out the same.
void Renderer::Impl::drawPart(std::vector<Command>& commands, const PixelRect& part) {
    frameScissor = part;
    for (Command& c : commands) {
        const auto* run = std::get_if<QuadRun>(&c);
        if (!run) {
            execute(c);
            continue;
        }
        const auto touches = [&](std::size_t q) {
            return doOverlap(pixelsTouched(&flushing[q * 4], surface, root.viewport, root.design), part);
        };
        std::size_t first = run->firstQuad, end = run->firstQuad + run->quadCount;
        while (first < end && !touches(first)) ++first;
        while (end > first && !touches(end - 1)) --end;
        QuadRun inside = *run;
        inside.firstQuad = first;
        inside.quadCount = end - first;
        drawRun(inside);
    }
}

void Renderer::Impl::execute(Command& c) {
    if (auto* run = std::get_if<QuadRun>(&c)) {
        drawRun(*run);
    } else if (auto* custom = std::get_if<Custom>(&c)) {
        custom->fn();  // it leaves the GL state as it found it
    } else if (auto* mask = std::get_if<ColorMask>(&c)) {
        gl.setColorMask(mask->r, mask->g, mask->b, mask->a);
    } else if (auto* push = std::get_if<Push>(&c)) {
        targets.push_back(push->target);
        applyTarget(push->target);
        gl.setClearColor(push->clear);
        clearColor(push->target);
    } else if (auto* clear = std::get_if<FrameClear>(&c)) {
        // A clear ignores the viewport: the whole surface goes black, bars
        // included (or the part redrawn, which the frame's draws keep to).
        applyFrameScissor();
        if (clear->hidden) return;
        gl.setClearColor({0, 0, 0, 1});
        glClear(clearBits());
        stats.clearedPixels += double(surface.width) * double(surface.height);
    } else if (auto* scissor = std::get_if<Scissor>(&c)) {
        gl.setEnabled(GL_SCISSOR_TEST, scissor->rect.has_value());
        if (scissor->rect) gl.setScissorBox(*scissor->rect);
    } else if (std::holds_alternative<Pop>(c)) {
        if (!targets.empty()) targets.pop_back();
        applyTarget(targets.empty() ? root : targets.back());
    }
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    g_current = this;
}

Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::current() {
    return g_current;
}

void Renderer::setDefaultFramebuffer(unsigned fbo) {
    impl_->defaultFbo = fbo;
    impl_->root.fbo = fbo;
}

unsigned Renderer::getDefaultFramebuffer() const {
    return impl_->defaultFbo;
}

void Renderer::beginFrame(Size pixels, Size design) {
    beginFrame(pixels, wholeSurface(pixels), design);
}

void Renderer::beginFrame(Size pixels, PixelRect viewport, Size design) {
    // Anything still queued belongs to the previous target state.
    flush();
    // The viewport arrives top-down, as the window counts; GL counts bottom-up.
    const int fromBottom = static_cast<int>(pixels.height) - (viewport.y + viewport.height);
    impl_->root = {impl_->defaultFbo, {viewport.x, fromBottom, viewport.width, viewport.height}, design};
    impl_->surface = pixels;
    impl_->targets.clear();
    impl_->frameBegun = true;
    // Cleared when the frame is flushed, unless what it draws hides the clear.
    impl_->commands.emplace_back(FrameClear{});
    impl_->queuedDesigns.assign(1, design);
    impl_->inFrame = true;
    impl_->frameSplit = false;
    impl_->lastQueued = nullptr;
}

void Renderer::addQuad(const Texture* texture, const Vertex (&quad)[4], Blend blend) {
    impl_->queue(texture, quad, blend, false);
}

void Renderer::addSolidQuad(const Texture* texture, const Vertex (&quad)[4], Blend blend) {
    impl_->queue(texture, quad, blend, true);
}

void Renderer::Impl::queue(const Texture* texture, const Vertex (&quad)[4], Blend blend, bool solid) {
    if (!plain && drawsNothing(quad, queuedDesigns.empty() ? nullptr : &queuedDesigns.back())) return;
    lastQueued = texture;
    if (texture == nullptr) texture = white.get();
    const bool unblended = !plain && blend == Blend::Premultiplied && isOpaqueQuad(*texture, quad, solid);
    const std::size_t first = vertices.size() / 4;
    vertices.insert(vertices.end(), quad, quad + 4);
    if (!commands.empty()) {
        if (auto* run = std::get_if<QuadRun>(&commands.back());
            run && run->texture == texture->getName() && run->blend == blend && run->unblended == unblended) {
            ++run->quadCount;
            return;
        }
    }
    commands.emplace_back(QuadRun{texture->getName(), texture->getSheetWidth(), texture->getSheetHeight(),
                                  blend, unblended, first, 1});
}

const Texture* Renderer::getLastQueuedTexture() const {
    return impl_->plain ? nullptr : impl_->lastQueued;
}

void Renderer::addCustomCommand(std::function<void()> fn) {
    impl_->commands.emplace_back(Custom{std::move(fn)});
}

void Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    impl_->commands.emplace_back(ColorMask{r, g, b, a});
}

void Renderer::setScissor(std::optional<PixelRect> pixels) {
    impl_->commands.emplace_back(Scissor{pixels});
}

void Renderer::pushTarget(unsigned fbo, Size pixels, Size design, Color4F clear) {
    impl_->commands.emplace_back(Push{{fbo, wholeSurface(pixels), design}, clear});
    impl_->queuedDesigns.push_back(design);
}

void Renderer::popTarget() {
    impl_->commands.emplace_back(Pop{});
    if (!impl_->queuedDesigns.empty()) impl_->queuedDesigns.pop_back();
}

void Renderer::flush() {
    Impl& im = *impl_;
    if (!im.commands.empty()) {
        // Drawn outside a frame onto the frame's picture: it is not the last frame's any more.
        if (!im.inFrame && im.drawsOnRoot()) im.kept.reset();
        if (im.inFrame) im.frameSplit = true;  // what was queued so far is not compared
    }
    im.flushQueued();
}

void Renderer::Impl::flushQueued() {
    Impl& im = *this;
    im.stats = {};
    im.drawn.clear();
    if (im.commands.empty()) return;
    im.bindState();
    im.applyTarget(im.targets.empty() ? im.root : im.targets.back());
    if (im.frameBegun) im.gl.setColorMask(true, true, true, true);
    im.frameBegun = false;
    const std::size_t bytes = im.vertices.size() * sizeof(Vertex);
    if (bytes > 0) {
        // Orphan the old storage so the driver need not wait for the last frame's draws.
        im.vertexBufferBytes = std::max(bytes, im.vertexBufferBytes);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(im.vertexBufferBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), im.vertices.data());
    }
    // Commands may queue more commands (a custom command that draws); take the
    // list first so those land in the next flush instead of a moving vector.
    std::vector<Command> commands;
    commands.swap(im.spareCommands);
    commands.swap(im.commands);
    im.flushing.swap(im.vertices);
    im.vertices.clear();
    im.leaveOutCovered(commands);
    if (im.frameParts.empty())
        for (Command& c : commands) im.execute(c);
    for (const PixelRect& part : im.frameParts) im.drawPart(commands, part);
    // No texture stays bound between flushes: one deleted meanwhile would leave
    // the cache holding a name GL may hand out again.
    im.gl.bindTexture(0);
    im.lastQueued = nullptr;  // and no picture is remembered: it may go before the next quad
    commands.clear();
    if (commands.capacity() > im.spareCommands.capacity()) im.spareCommands.swap(commands);
}

void Renderer::endFrame() {
    Impl& im = *impl_;
    im.inFrame = false;
    if (im.plain) {
        im.kept.reset();
        im.lastRedraw = {Redraw::Whole, {wholeSurface(im.surface)}};
        im.flushQueued();
        return;
    }
    // Kept whatever the rule, so that a change of rule needs no whole frame.
    FrameRecord next = im.recordQueuedFrame(std::move(im.spareQuads));
    if (im.frameSplit) next.comparable = false;
    im.lastRedraw = im.kept && im.rule != RedrawRule::EveryFrame
                        ? findRedraw(*im.kept, next)
                        : FrameRedraw{Redraw::Whole, {wholeSurface(im.surface)}};
    if (next.comparable) {
        if (im.kept) im.spareQuads = std::move(im.kept->quads);
        im.kept = std::move(next);
    } else {
        im.spareQuads = std::move(next.quads);
        im.kept.reset();
    }
    if (im.lastRedraw.kind == Redraw::Nothing) {
        im.discardQueued();
        return;
    }
    if (im.lastRedraw.kind == Redraw::Part && im.rule != RedrawRule::ChangedParts)
        im.lastRedraw = {Redraw::Whole, {wholeSurface(im.surface)}};
    if (im.lastRedraw.kind == Redraw::Part) im.frameParts = im.lastRedraw.parts;
    im.flushQueued();
    im.frameParts.clear();
    im.frameScissor.reset();
}

void Renderer::setRedrawRule(RedrawRule rule) {
    impl_->rule = rule;
}

RedrawRule Renderer::getRedrawRule() const {
    return impl_->rule;
}

void Renderer::forgetLastFrame() {
    impl_->kept.reset();
}

const FrameRedraw& Renderer::getLastRedraw() const {
    return impl_->lastRedraw;
}

void Renderer::copyFrame(unsigned texture, Size pixels, unsigned fbo) {
    Impl& im = *impl_;
    if (!im.commands.empty()) flush();
    // One quad over the whole target, drawn like any other: framebuffer rows
    // run bottom-up, as the design frame's y does.
    const float w = pixels.width, h = pixels.height;
    const Vertex quad[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                            {w, 0, 1, 0, 255, 255, 255, 255},
                            {0, h, 0, 1, 255, 255, 255, 255},
                            {w, h, 1, 1, 255, 255, 255, 255}};
    im.vertices.assign(quad, quad + 4);
    im.commands.emplace_back(QuadRun{texture, int(w), int(h), Blend::Premultiplied, true, 0, 1});
    const Target frameRoot = im.root;
    const Size frameSurface = im.surface;
    const FrameStats frameStats = im.stats;
    std::vector<DrawnQuad> frameDrawn = std::move(im.drawn);
    im.root = {fbo, wholeSurface(pixels), pixels};
    im.surface = pixels;
    im.frameBegun = true;  // every colour written
    im.flushQueued();
    im.root = frameRoot;
    im.surface = frameSurface;
    im.stats = frameStats;
    im.drawn = std::move(frameDrawn);
}

FrameRecord Renderer::Impl::recordQueuedFrame(std::vector<RecordedQuad> storage) const {
    storage.clear();
    FrameRecord record{surface, root.viewport, root.design, true, std::move(storage)};
    for (const Command& c : commands) {
        if (std::holds_alternative<FrameClear>(c)) continue;
        const auto* run = std::get_if<QuadRun>(&c);
        if (!run) {
            record.comparable = false;
            record.quads.clear();
            return record;
        }
        const std::uint64_t version = gl::textureVersion(run->texture);
        for (std::size_t q = run->firstQuad; q < run->firstQuad + run->quadCount; ++q) {
            RecordedQuad quad{run->texture, version, run->blend, run->unblended, {}};
            std::copy_n(vertices.begin() + std::ptrdiff_t(q * 4), 4, quad.corners);
            record.quads.push_back(quad);
        }
    }
    return record;
}

// Whether the queued commands may draw into the frame's framebuffer: quads
// or custom commands outside any pushed target.
bool Renderer::Impl::drawsOnRoot() const {
    int depth = 0;
    for (const Command& c : commands) {
        if (std::holds_alternative<Push>(c)) ++depth;
        if (std::holds_alternative<Pop>(c)) depth = std::max(0, depth - 1);
        if (depth == 0 && (std::holds_alternative<QuadRun>(c) || std::holds_alternative<Custom>(c) ||
                           std::holds_alternative<FrameClear>(c)))
            return true;
    }
    return false;
}

void Renderer::Impl::discardQueued() {
    commands.clear();
    vertices.clear();
    stats = {};
    drawn.clear();
    lastQueued = nullptr;
}

void Renderer::readPixels(int x, int y, int w, int h, std::uint8_t* out) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

void Renderer::forgetGlState() {
    impl_->gl.forget();
}

const FrameStats& RendererProbes::getLastStats(const Renderer& renderer) {
    return renderer.impl_->stats;
}

void RendererProbes::setCheckingGlState(Renderer& renderer, bool on) {
    renderer.impl_->gl.setChecking(on);
}

GlStateCounts RendererProbes::getGlStateCounts(const Renderer& renderer) {
    return renderer.impl_->gl.getCounts();
}

void RendererProbes::setPlainDrawing(Renderer& renderer, bool on) {
    renderer.impl_->plain = on;
}

bool RendererProbes::isPlainDrawing(const Renderer& renderer) {
    return renderer.impl_->plain;
}

void RendererProbes::setMeasuringFill(Renderer& renderer, bool on) {
    renderer.impl_->measuringFill = on;
}

void RendererProbes::setRecording(Renderer& renderer, bool on) {
    renderer.impl_->recording = on;
    renderer.impl_->drawn.clear();
}

const std::vector<DrawnQuad>& RendererProbes::getDrawnQuads(const Renderer& renderer) {
    return renderer.impl_->drawn;
}

}  // namespace engine
