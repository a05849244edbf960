#pragma once
// The six particle systems of the game, written in the engine's particle file
// format (a flat XML property list), and the small textures they use.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct ParticleValue {
    const char* key;
    double number;  // used unless text is set
    const char* text = nullptr;
    bool integer = false;
};

struct ParticleRecipe {
    const char* fileName;
    const char* texture;  // a picture of the pack
    std::vector<ParticleValue> values;
};

const std::vector<ParticleRecipe>& particleRecipes();

/// The property-list text of one system.
std::string particleFileText(const ParticleRecipe& recipe);

/// Draws the texture picture `name` (one of particleTextureNames()) into `path`.
void drawParticleTexture(const std::string& name, const std::filesystem::path& path);

}  // namespace assetgen
