// The silent player on a clock the test moves: sounds end by themselves after
// the length read from their files, and only the time they were neither paused
// nor suspended counts. (What both players promise is in audio_contract_test.cpp.)

#include <gtest/gtest.h>

#include "engine/services/audio.h"
#include "test_support.h"

namespace engine {
namespace {

using test::LogCapture;

// A silent player on a clock the test moves, over two sounds of known length.
class SilentAudio : public testing::Test {
protected:
    // The player gets a function, not a time, and that function reads now through this at each
    // call. A test therefore moves time just by assigning to now, with no sleeping. The first
    // argument of makeWav counts samples and the second is the rate, so 11025 / 22050 gives 0.5 s.
    SilentAudio() {
        test::writeFile(dir.file("short.wav"), test::makeWav(11025, 22050));  // 0.5 s
        test::writeFile(dir.file("long.wav"), test::makeWav(44100, 22050));   // 2.0 s
        audio = createSilentAudio(dir.str(), [this] { return now; });
    }
    test::TempDir dir;
    // Declared before audio so that it is destroyed after it: the player's clock reads this field.
    double now = 0.0;
    std::unique_ptr<Audio> audio;
};

TEST_F(SilentAudio, EffectEndsByItselfAfterItsLength) {
    const auto id = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.499;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    // The end itself no longer counts as playing: with a length of 0.5 s, 0.499 is still inside
    // and exactly 0.5 is over.
    now = 0.5;
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SilentAudio, LoopingSoundsPlayUntilStopped) {
    const auto id = audio->playEffect("short.wav", true, 1.0f, 0.0f, 1.0f);
    audio->playBackgroundMusic("short.wav", true);
    // That is 200 times the length of the file, so only the loop flag can keep both sounds going.
    now = 100.0;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SilentAudio, ALateStopOfAnEffectThatEndedLeavesALaterOnePlaying) {
    const auto first = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
    now = 2.5;  // ended by itself
    const auto second = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
    // The first effect was over at 2.0 and the second began at 2.5. The old id must not reach the
    // second one, even if the player has reused whatever held the first.
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
}

TEST_F(SilentAudio, PausedTimeDoesNotCount) {
    const auto id = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.2;
    audio->pauseAllEffects();
    now = 10.0;
    // A paused effect still counts as playing. It has used 0.2 s of its 0.5 s, so after the resume
    // at 10.0 the other 0.3 s run out at 10.3.
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->resumeAllEffects();
    now = 10.299;
    EXPECT_TRUE(audio->isEffectPlaying(id));
    now = 10.3;
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SilentAudio, SuspensionHoldsEverythingAndKeepsWhatTheGamePaused) {
    const auto pausedByGame = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    now = 0.1;
    audio->pauseAllEffects();
    // Started after pauseAllEffects, so the game's pause does not cover it. It plays from 0.1 to
    // 0.2, is held until 5.0, and has 0.4 s left, which ends it at 5.4.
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
    // Lifting the suspension must not resume what the game paused itself. Without a
    // resumeAllEffects this effect stays at 0.1 s played, however far the clock goes.
    EXPECT_TRUE(audio->isEffectPlaying(pausedByGame));
}

TEST_F(SilentAudio, MusicWithoutLoopEndsByItself) {
    // A start away from zero shows that the length is counted from the play call: 3.0 + 2.0 = 5.0.
    now = 3.0;
    audio->playBackgroundMusic("long.wav", false);
    now = 4.999;
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    now = 5.0;
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudio, StoppingAllNamesOnlyTheEffectsStillSounding) {
    LogCapture log;
    // Sound lines are dropped unless tracing is on, so this has to come before the first play.
    test::TracingOn tracing;
    const auto ended = audio->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f);
    const auto sounding = audio->playEffect("long.wav", false, 1.0f, 0.0f, 1.0f);
    // The 0.5 s effect is over and the 2.0 s one is not, so only the second may get a stop line.
    now = 1.0;
    audio->stopAllEffects();
    EXPECT_EQ(log.of(LogKind::Sound), (std::vector<std::string>{"play short.wav " + std::to_string(ended),
                                                                "play long.wav " + std::to_string(sounding),
                                                                "stop " + std::to_string(sounding)}));
}

TEST_F(SilentAudio, CurrentIsThePlayerLastSet) {
    Audio::setCurrent(audio.get());
    EXPECT_EQ(Audio::current(), audio.get());
    // The current player is a bare pointer and the fixture still owns the object. It is cleared
    // here because the fixture destroys the player next.
    Audio::setCurrent(nullptr);
    EXPECT_EQ(Audio::current(), nullptr);
}

}  // namespace
}  // namespace engine
