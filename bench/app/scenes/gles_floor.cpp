/*
 * Redraws recorded frames with as little work per frame as possible. The constructor does the
 * deciding up front: it packs the recorded textures onto shared pages, rewrites each quad's
 * texture coordinates to its place there, and groups neighbouring quads into batches. frames_,
 * batches_ and clears_ run in parallel, one entry per recorded frame, and drawFrame() hands one
 * such set to draw(), which uploads the vertices, issues the batches and times glFinish. The GL
 * context used for construction must be current for drawing and destruction too.
 */
#include "gles_floor.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <tuple>

namespace bench {

namespace {

// s is 2 / width and 2 / height, so pixel positions land in -1..1: at width 1024, x = 512 gives
// 512 * 2 / 1024 - 1 = 0.
const char* kVertexShader =
    "attribute vec2 p; attribute vec2 t; attribute vec4 c; uniform vec2 s; varying vec2 vt; varying vec4 vc;"
    "void main(){ gl_Position = vec4(p * s - 1.0, 0.0, 1.0); vt = t; vc = c; }";
const char* kFragmentShader =
    "precision mediump float; uniform sampler2D tex; varying vec2 vt; varying vec4 vc;"
    "void main(){ gl_FragColor = texture2D(tex, vt) * vc; }";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

struct Place {
    unsigned page;
    int x, y, side;
};

// Shelves on square pages of `side`: where each recorded texture goes.
std::map<unsigned, Place> packTextures(const RecordedScene& scene, int side, int& pages) {
    // Tallest first, so the first texture on a shelf sets its height and the later ones fit under
    // it. On a 4096 page, 3000x1000 goes to (0, 0); 2000x800 would reach x = 5000, so it opens a
    // shelf at (0, 1000); 1500x600 then fits beside it at (2000, 1000).
    std::vector<std::pair<unsigned, const RecordedTexture*>> order;
    for (const auto& [name, t] : scene.textures) order.emplace_back(name, &t);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->height > b.second->height; });
    std::map<unsigned, Place> places;
    int page = 0, x = 0, y = 0, shelf = 0;
    for (const auto& [name, t] : order) {
        if (x + t->width > side) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + t->height > side) {
            ++page;
            x = y = shelf = 0;
        }
        places[name] = {unsigned(page), x, y, side};
        x += t->width;
        shelf = std::max(shelf, t->height);
    }
    pages = order.empty() ? 0 : page + 1;
    return places;
}

// The GL blend factors of a game blend.
std::pair<GLenum, GLenum> factorsOf(engine::Blend blend) {
    switch (blend) {
        case engine::Blend::Additive:
            return {GL_SRC_ALPHA, GL_ONE};
        case engine::Blend::Alpha:
            return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        // Leaves the switch for the return below, which also covers a value outside the enum.
        case engine::Blend::Premultiplied:
            break;
    }
    return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

}  // namespace

GlesFloor::GlesFloor(const RecordedScene& scene, unsigned framebuffer, int width, int height, Way way)
    : framebuffer_(framebuffer), width_(width), height_(height) {
    // Stays at 2048 if the query writes nothing.
    GLint maxSide = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const int side = std::min(maxSide, 4096);
    int pageCount = 0;
    const std::map<unsigned, Place> places = packTextures(scene, side, pageCount);
    for (int p = 0; p < pageCount; ++p) {
        GLuint page = 0;
        glGenTextures(1, &page);
        glBindTexture(GL_TEXTURE_2D, page);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Null pixels only reserve the page; the loop below fills in the textures placed on it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const auto& [name, place] : places) {
            if (place.page != unsigned(p)) continue;
            const RecordedTexture& t = scene.textures.at(name);
            glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            t.pixels.data());
        }
        pages_.push_back(page);
    }
    const bool asTheGame = way == Way::AsTheGame;
    for (std::size_t f = 0; f < scene.frames.size(); ++f) {
        std::vector<V> vertices;
        std::vector<Batch> batches;
        for (const engine::DrawnQuad& q : scene.frames[f]) {
            const Place& place = places.at(q.texture);
            const RecordedTexture& t = scene.textures.at(q.texture);
            // first and count are in quads, four vertices each. The defaults given here are the
            // naive way's premultiplied blending.
            Batch next{pages_[place.page], vertices.size() / 4, 0, true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
            if (asTheGame) {
                next.blended = !q.unblended;
                std::tie(next.source, next.destination) = factorsOf(q.blend);
            }
            // Only the last batch is compared, since joining an earlier one would change the order
            // in which overlapping quads are drawn. Pages A, A, B, A therefore make three batches.
            // Factors count even for unblended quads, so a change of blend splits those as well.
            const bool same = !batches.empty() && batches.back().page == next.page &&
                              batches.back().blended == next.blended &&
                              batches.back().source == next.source &&
                              batches.back().destination == next.destination;
            if (!same) batches.push_back(next);
            ++batches.back().count;
            for (const engine::Vertex& c : q.corners) {
                // Moves a coordinate from the texture to its page: u = 0.5 of a 256-wide texture
                // placed at x = 1024 on a 4096 page becomes (1024 + 128) / 4096 = 0.28125.
                const float u = (float(place.x) + c.u * float(t.width)) / float(side);
                const float v = (float(place.y) + c.v * float(t.height)) / float(side);
                vertices.push_back({c.x, c.y, u, v, c.r, c.g, c.b, c.a});
            }
        }
        frames_.push_back(std::move(vertices));
        batches_.push_back(std::move(batches));
        clears_.push_back(!asTheGame || scene.clearedPixels.at(f) > 0);
    }

    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Attribute locations take effect at linking, so they are bound before it; draw() relies on 0,
    // 1 and 2.
    glBindAttribLocation(program_, 0, "p");
    glBindAttribLocation(program_, 1, "t");
    glBindAttribLocation(program_, 2, "c");
    glLinkProgram(program_);
    glGenBuffers(2, buffers_);
    // One static index buffer serves every frame, so it is sized for the frame with the most
    // quads. Quad 1 gets 4, 5, 6, 6, 5, 7: two triangles sharing the edge between corners 1 and 2.
    std::size_t most = 0;
    for (const auto& f : frames_) most = std::max(most, f.size() / 4);
    std::vector<GLushort> indices;
    for (std::size_t q = 0; q < most; ++q)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(GLushort(q * 4 + std::size_t(k)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
}

GlesFloor::~GlesFloor() {
    glDeleteBuffers(2, buffers_);
    glDeleteProgram(program_);
    for (unsigned page : pages_) glDeleteTextures(1, &page);
}

void GlesFloor::drawOneScreen() {
    const auto w = float(width_), h = float(height_);
    const std::vector<V> screen = {{0, 0, 0, 0, 255, 255, 255, 255},
                                   {w, 0, w / 4096.0f, 0, 255, 255, 255, 255},
                                   {0, h, 0, h / 4096.0f, 255, 255, 255, 255},
                                   {w, h, w / 4096.0f, h / 4096.0f, 255, 255, 255, 255}};
    // Needs at least one page. The zero blend factors are not used, because the batch is
    // unblended.
    draw(screen, {{pages_.front(), 0, 1, false, 0, 0}}, false);
}

void GlesFloor::drawFrame(std::size_t index) {
    // An index past the end wraps round: with 600 frames, 605 draws frame 5. The scene must have
    // at least one frame.
    const std::size_t i = index % frames_.size();
    draw(frames_[i], batches_[i], clears_[i]);
}

// Sets the state it depends on at each call, because the game's renderer draws in the same context
// between calls.
void GlesFloor::draw(const std::vector<V>& vertices, const std::vector<Batch>& batches, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // A scissor left on would cut off the clear as well as the quads.
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "s"), 2.0f / float(width_), 2.0f / float(height_));
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, r)));
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    if (clear) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const Batch& b : batches) {
        if (b.blended) {
            glEnable(GL_BLEND);
            glBlendFunc(b.source, b.destination);
        } else {
            glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, b.page);
        // The last argument is a byte offset into the bound index buffer: a batch starting at quad
        // 3 begins at 3 * 6 * 2 = 36.
        glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(b.first * 6 * sizeof(GLushort)));
    }
    const auto drawn = std::chrono::steady_clock::now();
    glFinish();
    // Overwritten by drawOneScreen() too, so a frame's wait has to be read before the next draw of
    // either kind.
    lastFinishMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn).count();
}

}  // namespace bench
