/*
 * Asks the current texture cache for a picture; with no cache, logs a warning and returns null.
 */
#include "asset_lookup.h"

#include "engine/render/texture.h"
#include "engine/services/log.h"

namespace engine {

std::shared_ptr<Texture> findTexture(const std::string& fileName) {
    if (TextureCache* cache = TextureCache::current()) return cache->get(fileName);
    warn("missing asset %s", fileName.c_str());
    return nullptr;
}

}  // namespace engine
