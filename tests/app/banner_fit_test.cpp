// The banner fit and the music guard with no ad service present (the desktop
// case): the height is 0, so screens stay unscaled, and the music keeps going.
#include "app/banner_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/core/engine.h"
#include "engine/services/log.h"
#include "engine_stage.h"
#include "program/game_app.h"

namespace {

constexpr float kFrame = testing_support::kStageFrame;

// A running scene with music playing and a log sink that notes the engine time of each
// "bannerHeight" line, so tests can check both how often and when the height was asked for.
struct Stage : testing_support::EngineStage {
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
    std::vector<double> bannerAsks;  // times the bridge was asked for the height

    Stage() {
        Device_Resosultion_Height = 1080.0f;
        scene->addChild(layer);
        audio.musicPlaying = true;
        engine::setTracing(true);
        engine::setLogSink([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Ad && line == "bannerHeight") bannerAsks.push_back(engine.getTime());
        });
    }
    ~Stage() {
        // The sink captures this stage, so it must go before the stage does; a later log line
        // would otherwise write to a destroyed list.
        engine::setLogSink(nullptr);
        engine::setTracing(false);
    }
};

}  // namespace

TEST(MusicGuard, RestartsStoppedMusicWithTheStartUpVolumes) {
    Stage stage;
    stage.audio.musicPlaying = false;
    // Both volumes start away from the expected 0.4 and 1.2, so those values can only come from
    // the restart.
    stage.audio.musicVolume = 1.0f;
    stage.audio.effectsVolume = 1.0f;
    Game_App::GetBannerHeight(stage.layer.get());
    ASSERT_EQ(stage.audio.calls.size(), 1u);
    EXPECT_EQ(stage.audio.calls[0].what, "music HO_Bg_Music.mp3 loop");
    EXPECT_EQ(stage.audio.musicVolume, 0.4f);
    EXPECT_EQ(stage.audio.effectsVolume, 1.2f);
}

TEST(MusicGuard, LeavesPlayingMusicAlone) {
    Stage stage;
    Game_App::GetBannerHeight(stage.layer.get());
    EXPECT_TRUE(stage.audio.calls.empty());
}

TEST(MusicGuard, MusicStoppedFromOutsideComesBackWithinASecond) {
    Stage stage;
    viewScale(stage.layer.get());
    stage.advance(0.3);
    // The stop is itself recorded as calls[0] and the restart as calls[1], so the difference of
    // their times is the length of the silence. Stopped at 0.3 s, the music waits for the tick at
    // about 1 s, roughly 0.7 s later.
    stage.audio.stopBackgroundMusic();
    stage.advance(1.0);
    EXPECT_TRUE(stage.audio.musicPlaying);
    ASSERT_EQ(stage.audio.calls.size(), 2u);
    EXPECT_EQ(stage.audio.calls[1].what, "music HO_Bg_Music.mp3 loop");
    EXPECT_LE(stage.audio.calls[1].at - stage.audio.calls[0].at, 1.0 + 1e-6);
}

TEST(BannerFit, WithNoBannerTheScreenStaysUnscaledAndIsAskedAgainEverySecond) {
    Stage stage;
    viewScale(stage.layer.get());
    EXPECT_EQ(stage.layer->getScaleY(), 1.0f);
    // The anchor moves to the bottom centre even though there is no banner to scale for.
    EXPECT_EQ(stage.layer->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    // Covers the asks at 0, 1, 2 and 3 s; the extra 0.05 s lets the last tick land a few frames
    // late.
    stage.advance(3.05);
    EXPECT_EQ(stage.layer->getScaleY(), 1.0f);
    ASSERT_EQ(stage.bannerAsks.size(), 4u);
    // Ticks fall on whole frames, so a gap may miss one second by up to a frame.
    for (std::size_t i = 1; i < stage.bannerAsks.size(); ++i)
        EXPECT_NEAR(stage.bannerAsks[i] - stage.bannerAsks[i - 1], 1.0, kFrame + 1e-6);
}

TEST(BannerFit, ARootAlreadyScaledIsNeitherFittedNorAskedAbout) {
    Stage stage;
    stage.layer->setScaleY(0.75f);
    Game_App::GetBannerHeight(stage.layer.get());
    EXPECT_EQ(stage.layer->getScaleY(), 0.75f);
    // No ask at all shows that the scale is checked before the height is requested.
    EXPECT_TRUE(stage.bannerAsks.empty());
}
