#pragma once
// GL textures and the texture cache by file name. Pictures load through
// SDL2_image from the asset folder and are premultiplied by alpha on upload.
// A missing or unreadable file is logged once by name ("missing asset NAME")
// and yields null; drawing a null texture draws nothing. A file that is there
// but is not a readable PNG is logged once as "bad picture NAME".

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Texture {
public:
    /// From raw RGBA8 (not premultiplied), rows top-down.
    static std::shared_ptr<Texture> fromRgba(const std::uint8_t* rgba, int w, int h);
    /// From RGBA8 already premultiplied by alpha, rows top-down.
    static std::shared_ptr<Texture> fromPremultipliedRgba(const std::uint8_t* rgba, int w, int h);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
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

class FontCache;

class TextureCache {
public:
    explicit TextureCache(std::string assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The cache of the running game.
    static TextureCache* current();
    static void setCurrent(TextureCache* cache);

    /// Loads once per name; null (logged once) when it cannot be loaded.
    std::shared_ptr<Texture> get(const std::string& fileName);
    const std::string& getAssetDir() const { return dir_; }
    /// The full path of an asset file (for fonts, particle files, sounds).
    std::string pathOf(const std::string& fileName) const;
    /// Drops the loaded pictures (and forgets which ones failed).
    void clear();

    /// Warns `line` through engine::warn the first time it is asked for; the
    /// asset loaders use it so each bad file is reported once.
    void warnOnce(const std::string& line);
    /// The opened fonts by (file, size), shared by all labels.
    FontCache& getFonts();

private:
    std::string dir_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_set<std::string> warned_;
    std::unique_ptr<FontCache> fonts_;
};

}  // namespace engine
