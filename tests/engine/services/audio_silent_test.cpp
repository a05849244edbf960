#include <gtest/gtest.h>

#include <set>

#include "engine/services/audio.h"
#include "test_support.h"

namespace engine {
namespace {

using test::LogCapture;

// A silent player on a clock the test moves, over a few sounds of known length.
class SilentAudioTest : public testing::Test {
protected:
    SilentAudioTest() {
        test::writeFile(dir.file("short.wav"), test::makeWav(11025, 22050));  // 0.5 s
        test::writeFile(dir.file("long.wav"), test::makeWav(44100, 22050));   // 2.0 s
        test::writeFile(dir.file("garbage.mp3"), "no frames in here");
        audio = createSilentAudio(dir.str(), [this] { return now; });
    }
    test::TempDir dir;
    double now = 0.0;
    std::unique_ptr<Audio> audio;
};

TEST_F(SilentAudioTest, IdsAreDistinctAndNonZero) {
    std::set<std::uint32_t> ids;
    for (int i = 0; i < 20; ++i) {
        LogCapture quiet;
        ids.insert(audio->playEffect(i % 2 ? "short.wav" : "missing.mp3", false, 1.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(SilentAudioTest, EffectEndsByItselfAfterItsLength) {
    const auto id = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.499;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    now = 0.5;
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SilentAudioTest, LoopingEffectPlaysUntilStopped) {
    const auto id = audio->playEffect("short.wav", true, 1.0f, 0.0f, 1.0f);
    now = 100.0;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SilentAudioTest, StopByAnOldIdLeavesALaterSoundPlaying) {
    const auto first = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(first);
    const auto second = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    now = 2.5;  // ended by itself: a late stop of its id is harmless
    const auto third = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(second);
    EXPECT_TRUE(audio->isEffectPlaying(third));
}

TEST_F(SilentAudioTest, PausedTimeDoesNotCount) {
    const auto id = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.2;
    audio->pauseAllEffects();
    now = 10.0;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->resumeAllEffects();
    now = 10.299;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    now = 10.3;
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SilentAudioTest, SuspensionHoldsEverythingAndKeepsWhatTheGamePaused) {
    const auto pausedByGame = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.1;
    audio->pauseAllEffects();
    const auto playing = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.2;
    audio->setSuspended(true);
    now = 5.0;
    audio->setSuspended(false);
    now = 5.399;
    EXPECT_TRUE(audio->isEffectPlaying(playing));
    now = 5.4;
    EXPECT_FALSE(audio->isEffectPlaying(playing));
    now = 100.0;
    EXPECT_TRUE(audio->isEffectPlaying(pausedByGame));
}

TEST_F(SilentAudioTest, MusicReportsPlayingThroughPauseSuspendAndStop) {
    audio->playBackgroundMusic("short.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    now = 50.0;  // looping: still on
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setSuspended(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setSuspended(false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->setSuspended(true);
    audio->setSuspended(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "the game's pause outlasts the suspension";
    audio->stopBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudioTest, MusicWithoutLoopEndsByItself) {
    now = 3.0;
    audio->playBackgroundMusic("long.wav", false);
    now = 4.999;
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    now = 5.0;
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudioTest, VolumesReadBackAsGiven) {
    audio->setEffectsVolume(1.2f);
    audio->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.2f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    audio->setMuted(true);
    EXPECT_TRUE(audio->isMuted());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.2f);
    audio->setMuted(false);
    EXPECT_FALSE(audio->isMuted());
}

TEST_F(SilentAudioTest, TraceLinesWhileTracing) {
    LogCapture log;
    audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);  // not traced
    {
        test::TracingOn tracing;
        audio->playBackgroundMusic("long.wav", true);
        const auto a = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
        const auto b = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
        const auto c = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
        audio->stopEffect(a);
        now = 1.0;
        audio->stopEffect(b);
        now = 3.0;  // c has ended: stopping all names nothing
        audio->stopAllEffects();
        const auto d = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
        audio->stopAllEffects();
        EXPECT_EQ(
            log.of(LogKind::Sound),
            (std::vector<std::string>{"music long.wav", "play short.wav 2", "play long.wav 3",
                                      "play long.wav 4", "stop 2", "stop 3", "play long.wav 5", "stop 5"}));
        EXPECT_EQ(c, 4u);
        EXPECT_EQ(d, 5u);
    }
    audio->stopEffect(1);
    EXPECT_EQ(log.of(LogKind::Sound).size(), 8u);
}

TEST_F(SilentAudioTest, SoundThatCannotBeLoadedWarnsOnceByNameAndEndsAtOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        const auto missing = audio->playEffect("HO_missing.mp3", true, 1.0f, 0.0f, 1.0f);
        const auto garbage = audio->playEffect("garbage.mp3", false, 1.0f, 0.0f, 1.0f);
        EXPECT_NE(missing, 0u);
        EXPECT_NE(garbage, 0u);
        EXPECT_FALSE(audio->isEffectPlaying(missing));
        EXPECT_FALSE(audio->isEffectPlaying(garbage));
    }
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "missing asset HO_missing.mp3");
    EXPECT_EQ(warnings[1].rfind("unreadable asset garbage.mp3", 0), 0u) << warnings[1];
}

TEST(SilentAudio, CurrentIsThePlayerLastSet) {
    auto audio = createSilentAudio("");
    Audio::setCurrent(audio.get());
    EXPECT_EQ(Audio::current(), audio.get());
    Audio::setCurrent(nullptr);
    EXPECT_EQ(Audio::current(), nullptr);
}

}  // namespace
}  // namespace engine
