#include "engine/render/texture.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/render/gl_objects.h"
#include "engine/services/log.h"
#include "font_cache.h"
#include "surface.h"

namespace engine {

namespace {
TextureCache* g_currentCache = nullptr;
}

std::shared_ptr<Texture> Texture::fromRgba(const std::uint8_t* rgba, int w, int h) {
    std::vector<std::uint8_t> pixels(rgba, rgba + std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = std::uint8_t((pixels[i + c] * a + 127) / 255);
    }
    return fromPremultipliedRgba(pixels.data(), w, h);
}

std::shared_ptr<Texture> Texture::fromPremultipliedRgba(const std::uint8_t* rgba, int w, int h) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->name_ = gl::createTexture(w, h, rgba);
    return t;
}

Texture::~Texture() {
    if (name_) glDeleteTextures(1, &name_);
}

TextureCache::TextureCache(std::string assetDir)
    : dir_(std::move(assetDir)), fonts_(std::make_unique<FontCache>()) {}

TextureCache::~TextureCache() {
    if (g_currentCache == this) g_currentCache = nullptr;
}

TextureCache* TextureCache::current() {
    return g_currentCache;
}
void TextureCache::setCurrent(TextureCache* cache) {
    g_currentCache = cache;
}

std::string TextureCache::pathOf(const std::string& fileName) const {
    if (dir_.empty()) return fileName;
    return (std::filesystem::path(dir_) / fileName).string();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& fileName) {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second;
    std::shared_ptr<Texture> texture;
    const std::string path = pathOf(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        warnOnce("missing asset " + fileName);
    } else if (SurfacePtr rgba = loadPngAsRgba(path); !rgba) {
        warnOnce("bad picture " + fileName);
    } else {
        std::vector<std::uint8_t> pixels = copyPixels(*rgba);
        texture = Texture::fromRgba(pixels.data(), rgba->w, rgba->h);
    }
    // A failed name stays cached as null, so it is tried (and reported) once.
    textures_.emplace(fileName, texture);
    return texture;
}

void TextureCache::clear() {
    textures_.clear();
    warned_.clear();
}

void TextureCache::warnOnce(const std::string& line) {
    if (warned_.insert(line).second) warn("%s", line.c_str());
}

FontCache& TextureCache::getFonts() {
    return *fonts_;
}

}  // namespace engine
