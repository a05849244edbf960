#pragma once
// Opened TrueType fonts by (asset file, pixel size). A font that fails to
// open is remembered as null, so it is tried once.

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    /// The font at `path` in `pixelSize`; null when it cannot be opened (or is
    /// no regular file, or is larger than kMaxFontFileBytes).
    TTF_Font* get(const std::string& path, int pixelSize);

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    bool ttfStarted_ = false;
};

}  // namespace engine
