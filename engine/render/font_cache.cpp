#include "font_cache.h"

namespace engine {

FontCache::~FontCache() {
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (!ttfStarted_) ttfStarted_ = TTF_Init() == 0;
    TTF_Font* font = ttfStarted_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    fonts_.emplace(key, font);
    return font;
}

}  // namespace engine
