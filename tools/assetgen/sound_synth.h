#pragma once
// The pack's sounds, synthesised from a few simple voices (bells, plucks, brass,
// noise). Loops are rendered circularly: a note that rings past the end of the
// loop continues at its beginning, so the last sample leads smoothly into the
// first and the loop has no click.

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

struct Sound {
    std::vector<float> samples;  // mono, -1..1
    bool loops = false;          // rendered as a seamless loop
};

struct SoundRecipe {
    const char* name;  // the pack file name (.mp3)
    double seconds;    // length of the sound
    bool loops;
    void (*render)(Sound&);
};

/// Every sound of the pack with its length.
const std::vector<SoundRecipe>& soundRecipes();

/// Renders one recipe: silence of the recipe's length, the voices added, the peak
/// brought to 0.8.
Sound renderSound(const SoundRecipe& recipe);

}  // namespace assetgen
