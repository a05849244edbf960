// The SDL2_mixer player, run on SDL's dummy driver: what it asks the mixer
// to do is read back from the mixer itself. Nothing here waits for sound.
// (What both players promise is in audio_contract_test.cpp.)

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/audio.h"
#include "sound_length.h"
#include "test_support.h"

namespace engine {
namespace {

using test::LogCapture;

class MixerAudio : public testing::Test {
protected:
    MixerAudio() {
        test::writeFile(dir.file("tone.wav"), test::makeWav(22050, 22050));
        // No such driver: the player has to fall back to the dummy one.
        ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        audio = createMixerAudio(dir.str());
    }
    test::TempDir dir;
    LogCapture log;
    std::unique_ptr<Audio> audio;
};

TEST_F(MixerAudio, FallsBackToTheDummyDriver) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the mixer is not open";
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("dummy driver"), std::string::npos) << warnings[0];
}

TEST_F(MixerAudio, StopByAnOldIdLeavesALaterSoundOnTheSameChannel) {
    const auto first = audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(first);
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(Mix_Playing(-1), 1);
    audio->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudio, SuspensionPausesAllAndKeepsWhatTheGamePaused) {
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    audio->pauseAllEffects();
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->setSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->setSuspended(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

// SDL's tick count is 0 during the first millisecond after SDL starts, and the
// mixer reads a pause taken at tick 0 as none: a pause made then must hold all
// the same. The first player only warms up the mixer's decoders (slow once per
// process); SDL_Quit then restarts the tick count, so the second player pauses
// within its first millisecond.
TEST(MixerAudioPause, HoldsInTheFirstMillisecondAfterSdlStarts) {
    test::TempDir dir;
    test::writeFile(dir.file("tone.wav"), test::makeWav(64));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    createMixerAudio(dir.str())->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f);
    SDL_Quit();

    const auto audio = createMixerAudio(dir.str());
    const auto byGame = audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1) << "the game's pause did not take";
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    audio->setSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 2) << "the suspension's pause did not take";
    EXPECT_TRUE(audio->isEffectPlaying(byGame));
}

TEST_F(MixerAudio, TheGamesMusicPauseOutlastsASuspensionInTheMixer) {
    audio->playBackgroundMusic("tone.wav", true);
    audio->pauseBackgroundMusic();
    audio->setSuspended(true);
    audio->setSuspended(false);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudio, VolumesReachTheMixerClamped) {
    audio->setEffectsVolume(1.2f);
    audio->setBackgroundMusicVolume(0.4f);
    audio->playBackgroundMusic("tone.wav", true);
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);  // 0.4 of 128
    audio->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    audio->setMuted(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    audio->setMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

// The length the silent player reads is what the mixer really plays, with
// and without the encoder's tag. (At the mixer's own rate: converting another
// rate loses the converter's tail.)
TEST_F(MixerAudio, DecodedLengthMatchesTheLengthReadFromTheFile) {
    test::writeFile(dir.file("second.wav"), test::makeWav(44100, 44100));
    for (const char* options : {"-b 128", "-V 2", "-b 96 -m m", "-b 128 -t"}) {
        SCOPED_TRACE(options);
        test::encodeMp3(dir.file("second.wav"), dir.file("second.mp3"), options);
        Mix_Chunk* chunk = Mix_LoadWAV(dir.file("second.mp3").c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const double decoded = double(chunk->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        Mix_FreeChunk(chunk);
        const SoundLength read = readSoundLength(dir.file("second.mp3"));
        ASSERT_TRUE(read.seconds);
        EXPECT_NEAR(*read.seconds, decoded, 0.5 / frequency);
    }
}

}  // namespace
}  // namespace engine
