// What every audio player promises the game, run over both: the SDL2_mixer
// player (on SDL's dummy driver) and the silent one. Only what the game can
// see through Audio is checked here; what reaches the mixer, and the silent
// player's clock, have their own files. Sounds whose playing is checked loop,
// so that the mixer's real time cannot end them mid-test.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>

#include "engine/services/audio.h"
#include "test_support.h"

namespace engine {
namespace {

// The factory is a plain function pointer, so a backend can be copied into the parameter list and
// each test can build its own player from it.
struct Backend {
    const char* name;
    std::unique_ptr<Audio> (*create)(const std::string& assetDir);
};
// GoogleTest finds this by the argument's namespace, so it must stay beside Backend; without it a
// failure would print the struct's raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// The driver has to be chosen before the mixer opens the audio device, and the 1 overrides a value
// already in the environment.
std::unique_ptr<Audio> mixer(const std::string& assetDir) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = createMixerAudio(assetDir);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec gives 0 while no device is open. Without this check, tests that expect silence
    // could pass with no mixer behind them.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) ADD_FAILURE() << "the mixer is not open";
    return audio;
}

// Time stands still: a sound ends only when it is stopped.
std::unique_ptr<Audio> silent(const std::string& assetDir) {
    return createSilentAudio(assetDir);
}

class AudioContract : public testing::TestWithParam<Backend> {
protected:
    AudioContract() {
        test::writeFile(dir.file("tone.wav"), test::makeWav(22050, 22050));  // 1 s
        test::writeFile(dir.file("garbage.mp3"), "no frames in here");
        audio = GetParam().create(dir.str());
        // Dropping whatever was logged during creation lets the tests compare exact counts and
        // lists of lines.
        log.clear();
    }
    std::uint32_t play(const char* file, bool loop) {
        return audio->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    }

    // Members are destroyed in reverse order: the player goes first, while the log capture and the
    // folder with its sound files still exist. Keep audio last.
    test::TempDir dir;
    test::LogCapture log;
    std::unique_ptr<Audio> audio;
};

TEST_P(AudioContract, IdsAreDistinctAndNonZero) {
    std::set<std::uint32_t> ids;
    // Even turns ask for a missing file and odd ones for a real sound, so failed plays must draw
    // on the same run of ids. A repeated id would shrink the set below 20.
    for (int i = 0; i < 20; ++i) ids.insert(play(i % 2 ? "tone.wav" : "missing.mp3", false));
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_P(AudioContract, StopByAnOldIdLeavesALaterSoundPlaying) {
    const auto first = play("tone.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    const auto second = play("tone.wav", true);
    EXPECT_NE(second, first);
    // The first sound's place may have been taken over by the second. A player that used the place
    // itself as the id would stop the wrong sound here.
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
}

TEST_P(AudioContract, SuspensionSilencesTheMusicAndKeepsEveryEffect) {
    const auto pausedByGame = play("tone.wav", true);
    // Only the first effect is paused, as the second starts afterwards. An effect counts as
    // playing until it ends or is stopped, paused or not, whereas music reports false while it is
    // held.
    audio->pauseAllEffects();
    const auto playing = play("tone.wav", true);
    audio->playBackgroundMusic("tone.wav", true);
    audio->setSuspended(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isEffectPlaying(playing));
    EXPECT_TRUE(audio->isEffectPlaying(pausedByGame));
    audio->setSuspended(false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(playing));
    EXPECT_TRUE(audio->isEffectPlaying(pausedByGame));
}

TEST_P(AudioContract, MusicReportsPlayingThroughPauseSuspendAndStop) {
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setSuspended(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setSuspended(false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The game's pause and the suspension are separate holds, and music plays only when neither is
    // set. Lifting the suspension must not clear the pause that came before it.
    audio->pauseBackgroundMusic();
    audio->setSuspended(true);
    audio->setSuspended(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "the game's pause outlasts the suspension";
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "a stopped track stays stopped";
}

TEST_P(AudioContract, VolumesReadBackAsGiven) {
    // 1.2 lies above full volume and must not come back clamped. The mixer keeps whole steps out
    // of 128, so 0.4 read back from there would be 51 / 128, about 0.398; the given numbers have
    // to be stored apart.
    audio->setEffectsVolume(1.2f);
    audio->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.2f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    audio->setMuted(true);
    EXPECT_TRUE(audio->isMuted());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.2f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    audio->setMuted(false);
    EXPECT_FALSE(audio->isMuted());
}

TEST_P(AudioContract, SoundThatCannotBeLoadedWarnsOnceByNameAndEndsAtOnce) {
    for (int i = 0; i < 3; ++i) {
        const auto missing = play("HO_missing.mp3", i % 2 == 0);  // looping or not, it ends at once
        const auto garbage = play("garbage.mp3", false);
        EXPECT_NE(missing, 0u);
        EXPECT_NE(garbage, 0u);
        EXPECT_NE(garbage, missing);
        EXPECT_FALSE(audio->isEffectPlaying(missing));
        EXPECT_FALSE(audio->isEffectPlaying(garbage));
    }
    // The fourth request for this name, now as music: the once-only warning is shared between
    // effects and music, so the total stays at two.
    audio->playBackgroundMusic("HO_missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "missing asset HO_missing.mp3");
    // Only the start is compared, because the text after the name may differ between players.
    EXPECT_EQ(warnings[1].rfind("unreadable asset garbage.mp3", 0), 0u) << warnings[1];
}

TEST_P(AudioContract, TraceLinesWhileTracing) {
    // This untraced sound uses up id 1, which is why the traced ones begin at 2. Music takes no
    // id.
    audio->stopEffect(play("tone.wav", true));  // not traced
    {
        test::TracingOn tracing;
        audio->playBackgroundMusic("tone.wav", true);
        const auto a = play("tone.wav", true);
        const auto b = play("tone.wav", true);
        audio->stopEffect(a);
        // Sound 2 has already been stopped, so this adds just "stop 3". The music is not an effect
        // and gets no stop line either.
        audio->stopAllEffects();  // names only what still sounds
        const auto c = play("tone.wav", true);
        audio->stopAllEffects();
        EXPECT_EQ(log.of(LogKind::Sound),
                  (std::vector<std::string>{"music tone.wav", "play tone.wav 2", "play tone.wav 3", "stop 2",
                                            "stop 3", "play tone.wav 4", "stop 4"}));
        EXPECT_EQ(b, a + 1) << "ids are issued in order";
        EXPECT_EQ(c, 4u);
    }
    // Tracing ended with the block above, so the count stays at its seven lines.
    audio->stopEffect(1);
    EXPECT_EQ(log.of(LogKind::Sound).size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioContract,
                         testing::Values(Backend{"Mixer", mixer}, Backend{"Silent", silent}),
                         [](const testing::TestParamInfo<Backend>& info) {
                             // Names the runs Mixer and Silent instead of 0 and 1. GoogleTest
                             // accepts only letters, digits and underscores here, and each name
                             // must be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
