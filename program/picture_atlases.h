#pragma once
// Which of the game's pictures are drawn together and so share atlas sheets:
// the one place the game tells the engine about its pictures' grouping. The
// pictures keep their names; a screen never knows whether one is in an atlas.

#include <string>
#include <vector>

namespace engine {
class TextureCache;
}

/// Declares the game's atlases on `cache` (before the first screen loads).
void declarePictureAtlases(engine::TextureCache& cache);

/// The pictures the title screen shows at once, with the rest of their atlases:
/// decoded while the GL starts, before the screen asks for them.
std::vector<std::string> firstScreenPictures();
