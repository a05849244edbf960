#pragma once
// Picture look-up through the running game's texture cache.

#include <memory>
#include <string>

namespace engine {

class Texture;

/// The picture `fileName` from TextureCache::current(); null (and reported)
/// when it cannot be loaded or no cache is set up.
std::shared_ptr<Texture> findTexture(const std::string& fileName);

}  // namespace engine
