#pragma once
// GL textures and the texture cache by file name. Pictures load through
// SDL2_image from the asset folder and are premultiplied by alpha on upload.
// A missing or unreadable file is logged once by name ("missing asset NAME")
// and yields null; drawing a null texture draws nothing.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Texture {
public:
    /// From raw RGBA8 (not premultiplied), rows top-down.
    static std::shared_ptr<Texture> fromRgba(const std::uint8_t* rgba, int w, int h);
    ~Texture();
    unsigned getName() const { return name_; }
    Size getSize() const { return {float(width_), float(height_)}; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    Texture() = default;
    unsigned name_ = 0;
    int width_ = 0, height_ = 0;
};

class TextureCache {
public:
    explicit TextureCache(std::string assetDir);
    /// The cache of the running game.
    static TextureCache* current();
    static void setCurrent(TextureCache* cache);

    /// Loads once per name; null (logged once) when it cannot be loaded.
    std::shared_ptr<Texture> get(const std::string& fileName);
    const std::string& getAssetDir() const { return dir_; }
    /// The full path of an asset file (for fonts, particle files, sounds).
    std::string pathOf(const std::string& fileName) const;
    void clear();

private:
    std::string dir_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
