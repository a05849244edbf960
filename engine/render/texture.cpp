#include "engine/render/texture.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "gl_objects.h"
#include "picture_decoding.h"

namespace engine {

namespace {

bool allOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::fromRgba(const std::uint8_t* rgba, int w, int h) {
    std::vector<std::uint8_t> pixels(rgba, rgba + std::size_t(w) * std::size_t(h) * 4);
    premultiply(pixels);
    return Texture::fromPremultipliedRgba(pixels.data(), w, h);
}

std::shared_ptr<Texture> Texture::fromPremultipliedRgba(const std::uint8_t* rgba, int w, int h) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    // With null pixels the scan is skipped and the texture counts as not opaque.
    t->opaque_ = rgba && allOpaque(rgba, std::size_t(w) * std::size_t(h));
    t->name_ = gl::createTexture(w, h, rgba);
    return t;
}

std::shared_ptr<Texture> Texture::madeWhenDrawn(std::function<std::vector<std::uint8_t>()> makePixels, int w,
                                                int h) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->pixelsWhenDrawn_ = std::move(makePixels);
    return t;
}

// A sheet is put together and sent to GL when it is first drawn: a screen builds
// its pop-ups with it and shows them later, if ever, and on a software GL a
// large sheet's pixels and upload cost a start milliseconds. The GL texture
// holds the same pixels either way.
unsigned Texture::uploadedName() const {
    if (pixelsWhenDrawn_) {
        const std::vector<std::uint8_t> pixels = pixelsWhenDrawn_();
        pixelsWhenDrawn_ = nullptr;
        name_ = gl::createTexture(width_, height_, pixels.data());
    }
    return name_;
}

std::shared_ptr<Texture> Texture::inside(std::shared_ptr<const Texture> sheet, int x, int y, int w, int h,
                                         bool opaque) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->opaque_ = opaque;
    const auto sw = float(sheet->width_), sh = float(sheet->height_);
    // A picture 64 pixels wide at x 128 on a sheet 512 wide gets u from 0.25 to 0.375.
    t->uv_ = {float(x) / sw, float(y) / sh, float(x + w) / sw, float(y + h) / sh};
    // Moved last, since the lines above still read the sheet's size.
    t->sheet_ = std::move(sheet);
    return t;
}

Texture::~Texture() {
    gl::deleteObject(gl::ObjectKind::Texture, name_);
}

}  // namespace engine
