// Run with DISPLAY unset; LIBGL_ALWAYS_SOFTWARE=1 pins Mesa to llvmpipe.
//
//   BM_EngineFrame  40 sprites, 5 labels, 2 particle systems: step + draw + glFinish
//   BM_RawFrame     the same number and size of quads, one texture, one draw call
//   BM_ReadBack     draw a sprite into a window-sized target and read 1 pixel / all

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "frame.h"
#include "headless_context.h"
#include "renderer_probes.h"

namespace {

using namespace engine;

// The vertex shader in BM_RawFrame spells these two out again as 1024.0 and 768.0, and BM_ReadBack
// uses their halves, 512 and 384, so change them together.
constexpr int kW = 1024, kH = 768;
constexpr float kDt = 1.0f / 60;
constexpr int kSprites = 40, kLabels = 5, kSystems = 2;
constexpr float kSpriteSize = 96;

// mkdtemp overwrites the six X's in place and creates the folder, which is why the pattern is a
// writable string and is itself the result. Each World gets a folder of its own.
std::filesystem::path makeAssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "render_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Writes a picture of one flat colour. RGBA32 means the bytes lie in memory as R, G, B, A, so on a
// little-endian machine 0xff3080c0 is red c0, green 80, blue 30, alpha ff.
void writePng(const std::filesystem::path& path, int w, int h, std::uint32_t rgba) {
    std::vector<std::uint32_t> px(std::size_t(w * h), rgba);
    // The surface borrows px instead of copying it, so px has to outlive SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// 60 particles of 16 units living 1 s, drifting up.
constexpr const char* kParticles = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>60</integer><key>duration</key><real>-1</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>40</real>
<key>speed</key><real>120</real><key>particleLifespan</key><real>1</real>
<key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0.2</real>
<key>sourcePositionVariancex</key><real>40</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

// The headless world every benchmark draws in.
struct World {
    // Member order matters: cache is built from assets, and context comes before the members that
    // work with GL. Destruction runs in reverse, so the context outlasts them.
    std::filesystem::path assets = makeAssetFolder();
    HeadlessContext context{kW, kH};
    Engine engine;
    Renderer renderer;
    TextureCache cache{assets.string()};

    World() {
        writePng(assets / "box.png", int(kSpriteSize), int(kSpriteSize), 0xff3080c0u);
        writePng(assets / "spark.png", 16, 16, 0xc0ffffffu);
        // This overload throws when the font is not installed at that path, which ends the run
        // before anything is timed.
        std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                   assets / "font.ttf");
        // The temporary stream closes at the end of this statement, so the plist is fully on disk
        // before a particle system reads it.
        std::ofstream(assets / "sparks.plist") << kParticles;
        TextureCache::setCurrent(&cache);
        renderer.setDefaultFramebuffer(context.getFramebuffer());
        // Frame and design resolution are equal, so one design unit is one pixel and sprite sizes
        // match the raw quads.
        engine.setFrameSize({kW, kH});
        engine.setDesignResolutionExactFit({kW, kH});
    }
    // The body runs before the members are destroyed, so the current-cache pointer is cleared
    // while the cache still exists.
    ~World() {
        TextureCache::setCurrent(nullptr);
        std::filesystem::remove_all(assets);
    }
};

// Eight columns, filled row by row: i = 10 is column 2, row 1, giving (320, 230). The last of the
// 40 lands at (920, 620), inside the window. Both frame benchmarks use it, which keeps their
// layouts equal.
Vec2 spritePlace(int i) {
    return {80.0f + float(i % 8) * 120.0f, 100.0f + float(i / 8) * 130.0f};
}

// Needs a live World, whose folder holds the pictures, font and plist named here.
RefPtr<Scene> buildScene() {
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        RefPtr<Sprite> s = Sprite::create("box.png");
        s->setPosition(spritePlace(i));
        scene->addChild(s);
    }
    for (int i = 0; i < kLabels; ++i) {
        RefPtr<Label> l = Label::createWithTTF("Coins 1200", "font.ttf", 32);
        l->setPosition(200.0f + float(i) * 150.0f, 720.0f);
        scene->addChild(l);
    }
    for (int i = 0; i < kSystems; ++i) {
        RefPtr<ParticleSystem> p = ParticleSystem::create("sparks.plist");
        p->setPosition(300.0f + float(i) * 400.0f, 300.0f);
        scene->addChild(p, 40);
    }
    return scene;
}

void BM_EngineFrame(benchmark::State& state) {
    World w;
    w.engine.runWithScene(buildScene());
    for (int i = 0; i < 120; ++i) w.engine.step(kDt);  // particle pools full
    for (auto _ : state) {
        w.engine.step(kDt);
        drawFrame(w.engine, w.renderer, {kW, kH});
        glFinish();
    }
    state.counters["quads"] = double(RendererProbes::getLastStats(w.renderer).quads);
    state.counters["draw_calls"] = double(RendererProbes::getLastStats(w.renderer).drawCalls);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The floor: one program, one texture, the same quads uploaded and drawn in one call.
void BM_RawFrame(benchmark::State& state) {
    World w;
    struct V {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    std::vector<V> verts;
    // Corners go bottom left, bottom right, top left, top right, the order the index pattern
    // relies on. v is 1 at the bottom and 0 at the top because the picture's first row is its top
    // one.
    const auto quad = [&verts](float cx, float cy, float wd, float ht) {
        const float l = cx - wd / 2, r = cx + wd / 2, b = cy - ht / 2, t = cy + ht / 2;
        for (auto [x, y, u, v] :
             {std::array{l, b, 0.f, 1.f}, {r, b, 1.f, 1.f}, {l, t, 0.f, 0.f}, {r, t, 1.f, 0.f}})
            verts.push_back({x, y, u, v, 255, 255, 255, 255});
    };
    for (int i = 0; i < kSprites; ++i) quad(spritePlace(i).x, spritePlace(i).y, kSpriteSize, kSpriteSize);
    // The label is made only to measure its text, which must stay the same as in buildScene.
    const Size label = Label::createWithTTF("Coins 1200", "font.ttf", 32)->getContentSize();
    for (int i = 0; i < kLabels; ++i) quad(200.0f + float(i) * 150.0f, 720.0f, label.width, label.height);
    // The 60 is maxParticles from kParticles. Quads overlap as particles do: i = 100 sits at (400,
    // 340).
    for (int i = 0; i < kSystems * 60; ++i)
        quad(300.0f + float(i % 80) * 5.0f, 300.0f + float(i % 12) * 10.0f, 16, 16);
    const std::size_t quads = verts.size() / 4;
    std::vector<GLushort> idx;
    // Two triangles per quad sharing an edge: quad 1 gives 4, 5, 6, 6, 5, 7. Here 165 quads use
    // 660 vertices; 16-bit indices reach 16384 quads at most.
    for (std::size_t q = 0; q < quads; ++q)
        for (int k : {0, 1, 2, 2, 1, 3}) idx.push_back(GLushort(q * 4 + std::size_t(k)));

    // Maps pixels to clip space: x = 0 becomes -1, 512 becomes 0 and 1024 becomes 1.
    const char* vs =
        "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
        "void main(){ gl_Position = vec4(p * vec2(2.0/1024.0, 2.0/768.0) - 1.0, 0.0, 1.0); vt = t; vc = c; }";
    const char* fs =
        "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
        "void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
    const auto compile = [](GLenum type, const char* src) {
        GLuint sh = glCreateShader(type);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        return sh;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    // Attribute locations take effect at the next link, so these calls come before glLinkProgram.
    glBindAttribLocation(prog, 0, "p");
    glBindAttribLocation(prog, 1, "t");
    glBindAttribLocation(prog, 2, "c");
    glLinkProgram(prog);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    // Fetched before the state below is set, since loading may bind a texture itself; the pointer
    // keeps it alive through the loop.
    const std::shared_ptr<Texture> tex = w.cache.get("box.png");

    glBindFramebuffer(GL_FRAMEBUFFER, w.context.getFramebuffer());
    glViewport(0, 0, kW, kH);
    glUseProgram(prog);
    // glVertexAttribPointer records the buffer bound at that moment. The loop refills this same
    // buffer, so the pointers stay valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, r)));
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    glBindTexture(GL_TEXTURE_2D, tex->getName());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The vertices are uploaded anew each frame, 660 of 20 bytes or 13200 bytes, so the floor
        // includes the cost of sending geometry.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(V)), verts.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    state.counters["quads"] = double(quads);
    glDeleteBuffers(2, buffers);
    glDeleteProgram(prog);
}
BENCHMARK(BM_RawFrame)->Unit(benchmark::kMillisecond);

// One pixel-test query: clear the target, draw one sprite with red and alpha
// writes only, read the pixel under a point (arg 0), or read the whole target (arg 1).
void BM_ReadBack(benchmark::State& state) {
    World w;
    const bool full = state.range(0) != 0;
    RefPtr<RenderTarget> target = RenderTarget::create(kW, kH);
    RefPtr<Sprite> sprite = Sprite::create("box.png");
    sprite->setPosition(512, 384);
    std::uint8_t pixel[4] = {};
    std::size_t bytes = 0;
    for (auto _ : state) {
        target->beginWithClear(0, 0, 0, 0);
        w.renderer.setColorMask(true, false, false, true);
        RenderTarget::visitInto(w.renderer, *sprite, Affine{});
        // Added between beginWithClear and end so that the read belongs to the target's own
        // commands, after the sprite. It writes to pixel by reference, so pixel is declared
        // outside the loop.
        if (!full) w.renderer.addCustomCommand([&pixel] { Renderer::readPixels(512, 384, 1, 1, pixel); });
        target->end();
        // The mask is renderer state and would otherwise carry over into the next iteration's
        // clear.
        w.renderer.setColorMask(true, true, true, true);
        if (full) {
            bytes = target->readAll().size();
        } else {
            w.renderer.flush();
            bytes = 4;
        }
        benchmark::DoNotOptimize(pixel[0]);
    }
    // The two cases move very different amounts of data, so compare their times; the byte rate of
    // the one-pixel case counts just 4 bytes per query.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_ReadBack)->ArgName("full_frame")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
