#pragma once
// Which of the game's pictures are drawn together and so share atlas sheets:
// the one place the game tells the engine about its pictures' grouping. The
// pictures keep their names; a screen never knows whether one is in an atlas.

namespace engine {
class TextureCache;
}

/// Declares the game's atlases on `cache` (before the first screen loads).
void declarePictureAtlases(engine::TextureCache& cache);
