#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <optional>
#include <variant>

#include "engine/render/texture.h"
#include "shader.h"

namespace engine {

namespace {

Renderer* g_current = nullptr;

// 16-bit indices: one draw call covers at most this many quads.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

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
    Blend blend;
    std::size_t firstQuad, quadCount;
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
using Command = std::variant<QuadRun, Custom, ColorMask, Push, Pop, Scissor>;

}  // namespace

struct Renderer::Impl {
    ShaderProgram program{kVertexShader, kFragmentShader};
    GLint uProjection = program.uniform("u_projection");
    GLint aPosition = program.attribute("a_position");
    GLint aTexCoord = program.attribute("a_texCoord");
    GLint aColor = program.attribute("a_color");
    GLuint vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexBufferBytes = 0;
    std::shared_ptr<Texture> white = whiteTexture();

    std::vector<Vertex> vertices;
    std::vector<Command> commands;

    unsigned defaultFbo = 0;
    Target root;                  // the frame's target, set by beginFrame
    std::vector<Target> targets;  // pushed targets, applied while flushing

    std::size_t drawCalls = 0, quads = 0;

    Impl();
    ~Impl();
    static std::shared_ptr<Texture> whiteTexture();
    void bindState();
    void applyTarget(const Target& t);
    void drawRun(const QuadRun& run);
    void execute(Command& c);
};

Renderer::Impl::Impl() {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

Renderer::Impl::~Impl() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

std::shared_ptr<Texture> Renderer::Impl::whiteTexture() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return Texture::fromRgba(white, 1, 1);
}

// Everything the quad draws rely on; called at the start of a flush and after
// each custom command, which may have touched any GL state.
void Renderer::Impl::bindState() {
    program.use();
    glUniform1i(program.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(GLuint(aPosition));
    glEnableVertexAttribArray(GLuint(aTexCoord));
    glEnableVertexAttribArray(GLuint(aColor));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
}

void Renderer::Impl::applyTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (t.viewport.width > 0 && t.viewport.height > 0)
        glViewport(t.viewport.x, t.viewport.y, GLsizei(t.viewport.width), GLsizei(t.viewport.height));
    if (t.design.width > 0 && t.design.height > 0) {
        // Exact fit into the viewport: x and y stretch independently.
        program.use();
        glUniform4f(uProjection, 2.0f / t.design.width, 2.0f / t.design.height, -1.0f, -1.0f);
    }
}

void Renderer::Impl::drawRun(const QuadRun& run) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    const BlendFactors f = factorsOf(run.blend);
    glBlendFunc(f.src, f.dst);
    for (std::size_t done = 0; done < run.quadCount; done += kQuadsPerDraw) {
        const std::size_t count = std::min(kQuadsPerDraw, run.quadCount - done);
        const auto* base = reinterpret_cast<const char*>((run.firstQuad + done) * 4 * sizeof(Vertex));
        constexpr auto stride = GLsizei(sizeof(Vertex));
        glVertexAttribPointer(GLuint(aPosition), 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, x));
        glVertexAttribPointer(GLuint(aTexCoord), 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, u));
        glVertexAttribPointer(GLuint(aColor), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              base + offsetof(Vertex, r));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls;
    }
    quads += run.quadCount;
}

void Renderer::Impl::execute(Command& c) {
    if (auto* run = std::get_if<QuadRun>(&c)) {
        drawRun(*run);
    } else if (auto* custom = std::get_if<Custom>(&c)) {
        custom->fn();
        bindState();
        applyTarget(targets.empty() ? root : targets.back());
    } else if (auto* mask = std::get_if<ColorMask>(&c)) {
        glColorMask(mask->r, mask->g, mask->b, mask->a);
    } else if (auto* push = std::get_if<Push>(&c)) {
        targets.push_back(push->target);
        applyTarget(push->target);
        glClearColor(push->clear.r, push->clear.g, push->clear.b, push->clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (auto* scissor = std::get_if<Scissor>(&c)) {
        if (!scissor->rect) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor->rect->x, scissor->rect->y, scissor->rect->width, scissor->rect->height);
        }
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
    impl_->targets.clear();
    impl_->applyTarget(impl_->root);
    // A clear ignores the viewport: the whole surface goes black, bars included.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::addQuad(const Texture* texture, const Vertex (&quad)[4], Blend blend) {
    if (texture == nullptr) texture = impl_->white.get();
    const GLuint name = texture->getName();
    const std::size_t first = impl_->vertices.size() / 4;
    impl_->vertices.insert(impl_->vertices.end(), quad, quad + 4);
    if (!impl_->commands.empty()) {
        if (auto* run = std::get_if<QuadRun>(&impl_->commands.back());
            run && run->texture == name && run->blend == blend) {
            ++run->quadCount;
            return;
        }
    }
    impl_->commands.emplace_back(QuadRun{name, blend, first, 1});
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
}

void Renderer::popTarget() {
    impl_->commands.emplace_back(Pop{});
}

void Renderer::flush() {
    Impl& im = *impl_;
    im.drawCalls = 0;
    im.quads = 0;
    if (im.commands.empty()) return;
    im.bindState();
    // A read-back or another GL user may have rebound the framebuffer since.
    im.applyTarget(im.targets.empty() ? im.root : im.targets.back());
    const std::size_t bytes = im.vertices.size() * sizeof(Vertex);
    if (bytes > 0) {
        // Orphan the old storage so the driver need not wait for the last frame's draws.
        im.vertexBufferBytes = std::max(bytes, im.vertexBufferBytes);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(im.vertexBufferBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), im.vertices.data());
    }
    // Commands may queue more commands (a custom command that draws); take the
    // list first so those land in the next flush instead of a moving vector.
    std::vector<Command> commands = std::move(im.commands);
    im.commands.clear();
    im.vertices.clear();
    for (Command& c : commands) im.execute(c);
}

void Renderer::endFrame() {
    flush();
}

void Renderer::readPixels(int x, int y, int w, int h, std::uint8_t* out) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

std::size_t Renderer::getLastDrawCalls() const {
    return impl_->drawCalls;
}
std::size_t Renderer::getLastQuadCount() const {
    return impl_->quads;
}

}  // namespace engine
