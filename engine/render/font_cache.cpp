#include "font_cache.h"

#include "engine/services/asset_file.h"

namespace engine {

namespace {

// Through our own opening of the file, so that a folder, a pipe or a device
// under the font's name is refused before the font library reads a byte.
TTF_Font* openFont(const std::string& path, int pixelSize) {
    OpenedAsset opened = openAssetFile(path, kMaxFontFileBytes);
    if (!opened.file) return nullptr;
    SDL_RWops* stream = SDL_RWFromFP(opened.file.get(), SDL_TRUE);
    if (!stream) return nullptr;
    opened.file.release();                        // the stream closes it
    return TTF_OpenFontRW(stream, 1, pixelSize);  // and the font the stream, even on failure
}

}  // namespace

FontCache::~FontCache() {
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (!ttfStarted_) ttfStarted_ = TTF_Init() == 0;
    TTF_Font* font = ttfStarted_ ? openFont(path, pixelSize) : nullptr;
    fonts_.emplace(key, font);
    return font;
}

}  // namespace engine
