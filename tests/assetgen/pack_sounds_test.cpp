// The sounds decode as the game's audio player decodes them, with the lengths
// the game's timing expects, and the loops join without a click.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "generated_pack.h"
#include "sound_synth.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

class PackSounds : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The decoded samples of a mono file (the device was opened mono).
    static std::vector<float> decodedSamples(const std::string& name) {
        std::vector<float> samples;
        Mix_Chunk* chunk = Mix_LoadWAV((fs::path(generatedPack()) / name).c_str());
        if (chunk == nullptr) {
            ADD_FAILURE() << name << ": " << Mix_GetError();
            return samples;
        }
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) {
            samples.push_back(pcm[i] / 32768.0f);
        }
        Mix_FreeChunk(chunk);
        return samples;
    }

    // Decoded length in seconds, or -1 when the file does not decode.
    static double decodedSeconds(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV((fs::path(generatedPack()) / name).c_str());
        if (chunk == nullptr) {
            ADD_FAILURE() << name << ": " << Mix_GetError();
            return -1;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const double seconds = double(chunk->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        Mix_FreeChunk(chunk);
        return seconds;
    }
};

TEST_F(PackSounds, EverySoundDecodesWithItsLength) {
    for (const auto& recipe : soundRecipes()) {
        // The encoder's delay and padding are taken off again when decoding, so
        // a sound keeps its length and a loop gets no silent gap.
        EXPECT_NEAR(decodedSeconds(recipe.name), recipe.seconds, 0.01) << recipe.name;
    }
}

TEST_F(PackSounds, CuesLastAsLongAsTheirPlacesInTheTimeline) {
    const struct {
        const char* name;
        double seconds;
    } cues[] = {{"HO_well_done.mp3", 2.48}, {"HO_cheer.mp3", 3.35}, {"HO_hint_sound.mp3", 1.41}};
    for (const auto& cue : cues) {
        EXPECT_NEAR(decodedSeconds(cue.name), cue.seconds, 0.15) << cue.name;
    }
}

// How far a sample misses the course of the two before it; i may run past the
// end, where the loop starts again.
double kink(const std::vector<float>& s, size_t i) {
    const size_t n = s.size();
    const double a = s[(i + n - 2) % n], b = s[(i + n - 1) % n], c = s[i % n];
    return std::fabs(c - (2 * b - a));
}

// The kink that only one sample in a thousand exceeds inside the sound.
double usualKink(const std::vector<float>& s) {
    std::vector<double> inside;
    for (size_t i = 2; i < s.size(); ++i) {
        inside.push_back(kink(s, i));
    }
    std::sort(inside.begin(), inside.end());
    return inside[size_t(double(inside.size()) * 0.999)];
}

TEST_F(PackSounds, DecodedMusicLoopsWithoutAClick) {
    // The decoder rebuilds the first frame without the history the encoder had,
    // so the decoded seam is a little rougher than the synthesised one; it must
    // still be no worse than the roughest spot inside the music, and far from a
    // step (a loop cut at a random sample kinks dozens of times harder).
    const std::vector<float> music = decodedSamples("HO_Bg_Music.mp3");
    ASSERT_GT(music.size(), 44100u);
    double roughest = 0;
    for (size_t i = 2; i < music.size(); ++i) {
        roughest = std::max(roughest, kink(music, i));
    }
    for (size_t i : {music.size(), music.size() + 1}) {
        EXPECT_LE(kink(music, i), roughest);
        EXPECT_LE(kink(music, i), 2 * usualKink(music));
    }
}

TEST(SoundLoops, LastSampleLeadsIntoTheFirst) {
    // A click is a kink where the wave leaves its course; across the seam the
    // wave keeps its course as it does inside.
    for (const auto& recipe : soundRecipes()) {
        if (!recipe.loops) {
            continue;
        }
        const std::vector<float> s = renderSound(recipe).samples;
        ASSERT_GT(s.size(), 1000u);
        EXPECT_LE(kink(s, s.size()), usualKink(s)) << recipe.name;
        EXPECT_LE(kink(s, s.size() + 1), usualKink(s)) << recipe.name;
    }
}

TEST(SoundLoops, MusicAndShimmerLoop) {
    int loops = 0;
    for (const auto& recipe : soundRecipes()) {
        loops += recipe.loops;
        const std::string name = recipe.name;
        EXPECT_EQ(recipe.loops, name == "HO_Bg_Music.mp3" || name == "Vel_Particle.mp3") << name;
    }
    EXPECT_EQ(loops, 2);
}

}  // namespace
