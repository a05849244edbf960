/*
 * Gives each test its own GL context, engine and texture cache, joined before the body runs.
 * Pictures go as PNG files into the asset folder, and what is drawn comes back as RGBA bytes from
 * target_ or the context's framebuffer. The current cache and the log sink are global and point
 * into the fixture, so the destructor clears both before the members go.
 */
#include "render_fixture.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <fstream>

#include "engine/services/log.h"

namespace engine::test {

RenderTest::RenderTest() : cache_(assets_.string()) {
    TextureCache::setCurrent(&cache_);
    renderer_.setDefaultFramebuffer(context_.getFramebuffer());
    engine_.setFrameSize({kWidth, kHeight});
    engine_.setDesignResolutionExactFit({kWidth, kHeight});
    setLogSink([this](LogKind kind, const std::string& line) {
        if (kind == LogKind::Warn) warnings_.push_back(line);
    });
    target_ = RenderTarget::create(kWidth, kHeight);
}

RenderTest::~RenderTest() {
    setLogSink(nullptr);
    TextureCache::setCurrent(nullptr);
}

void RenderTest::writePng(const std::string& name, int w, int h, const std::vector<Rgba>& pixels) const {
    // SDL takes a non-const pointer and the surface borrows these pixels, so the copy must outlive
    // it.
    std::vector<Rgba> copy = pixels;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (assets_ / name).c_str()), 0);
    SDL_FreeSurface(s);
}

void RenderTest::writeSolidPng(const std::string& name, int w, int h, Rgba color) const {
    writePng(name, w, h, std::vector<Rgba>(std::size_t(w * h), color));
}

void RenderTest::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(assets_ / name, std::ios::binary) << bytes;
}

std::vector<std::uint8_t> RenderTest::drawAlone(const Node& node) {
    target_->beginWithClear(0, 0, 0, 0);
    RenderTarget::visitInto(renderer_, node, Affine{});
    target_->end();
    return target_->readAll();
}

Rgba RenderTest::readScreen(int x, int y) const {
    Rgba c;
    glBindFramebuffer(GL_FRAMEBUFFER, context_.getFramebuffer());
    Renderer::readPixels(x, y, 1, 1, &c.r);
    return c;
}

Rgba pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    // Four bytes a pixel, row after row: with width 64, pixel (1, 2) starts at (2 × 64 + 1) × 4 =
    // 516. Nothing checks the range.
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace engine::test
