// The banner fit against a real Java VM whose ad service reports a banner
// height, as a phone's does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/banner_fit.h"
#include "app/game_state.h"
#include "engine/core/engine.h"
#include "program/game_app.h"
#include "recording_audio.h"
#include "test_jvm.h"

using testing_support::setBannerHeightText;
using testing_support::takeAdCalls;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BannerFitJvm : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::startTestJvm();
        // Empties the record of ad calls, so that each test counts only its own asks.
        takeAdCalls();
        // Marked as playing so that the music guard inside GetBannerHeight has nothing to restart.
        audio.musicPlaying = true;
        Device_Resosultion_Height = 1080.0f;
        scene->addChild(layer);
        engine.runWithScene(scene);
        engine.step(kFrame);
    }
    void advance(double seconds) {
        // Rounds to whole frames: 2.5 s is 150 steps and 0.55 s is 33, even if the product falls
        // just short of a whole number.
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) engine.step(kFrame);
    }

    // Declared first, so the engine exists before the scene and layer are created and is destroyed
    // after them.
    engine::Engine engine;
    testing_support::RecordingAudio audio;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
};

const std::vector<std::string> kOneAsk{"bannerHeight"};

}  // namespace

TEST_F(BannerFitJvm, ZeroThenNinetyOnA1080PixelWindowFitsOnceAboutTheBottomCentre) {
    // A height of 0 leaves the scale at 1, which keeps the layer open to a later fit.
    setBannerHeightText("0");
    Game_App::GetBannerHeight(layer.get());
    EXPECT_EQ(layer->getScaleY(), 1.0f);
    EXPECT_EQ(takeAdCalls(), kOneAsk);

    setBannerHeightText("90");
    Game_App::GetBannerHeight(layer.get());
    // 90 of 1080 pixels is 1/12, so the height shrinks to about 0.917 while the width stays.
    EXPECT_EQ(layer->getScaleY(), 1.0f - 90.0f / 1080.0f);
    EXPECT_EQ(layer->getScaleX(), 1.0f);
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(takeAdCalls(), kOneAsk);

    // Fitted: later calls only look after the music, whatever the banner says.
    setBannerHeightText("200");
    Game_App::GetBannerHeight(layer.get());
    EXPECT_EQ(layer->getScaleY(), 1.0f - 90.0f / 1080.0f);
    EXPECT_TRUE(takeAdCalls().empty());
}

TEST_F(BannerFitJvm, TheRepeatingFitPicksUpALateBannerAndThenStopsAsking) {
    setBannerHeightText("0");
    viewScale(layer.get());
    // Stops halfway between two ticks, so a frame of rounding cannot change the count of three.
    advance(2.5);
    EXPECT_EQ(layer->getScaleY(), 1.0f);
    EXPECT_EQ(takeAdCalls().size(), 3u);  // at 0, 1 and 2 s

    setBannerHeightText("90");
    advance(0.55);  // the tick at 3 s
    EXPECT_EQ(layer->getScaleY(), 1.0f - 90.0f / 1080.0f);
    EXPECT_EQ(takeAdCalls(), kOneAsk);
    // Time for three more ticks; the empty record shows that none of them asked.
    advance(3.0);
    EXPECT_TRUE(takeAdCalls().empty());
    EXPECT_EQ(layer->getScaleY(), 1.0f - 90.0f / 1080.0f);
}

TEST_F(BannerFitJvm, ARootAlreadyScaledIsNeverFitted) {
    setBannerHeightText("90");
    // Any scale other than 1 counts as already fitted. The odd anchor shows that it is left alone
    // too.
    layer->setScaleY(0.5f);
    layer->setAnchorPoint({0.25f, 0.75f});
    Game_App::GetBannerHeight(layer.get());
    EXPECT_EQ(layer->getScaleY(), 0.5f);
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
    EXPECT_TRUE(takeAdCalls().empty());
}

TEST_F(BannerFitJvm, AWindowWithNoHeightLeavesTheScreenUnfitted) {
    setBannerHeightText("90");
    // Put into 1 - 90 / height, these would divide by zero, stretch the layer to about 1.083, or
    // turn the scale into NaN. The scale stays 1 after each, so the next height also meets an
    // unfitted layer.
    for (float height : {0.0f, -1080.0f, std::nanf("")}) {
        Device_Resosultion_Height = height;
        Game_App::GetBannerHeight(layer.get());
        EXPECT_EQ(layer->getScaleY(), 1.0f) << "device height " << height;
    }
}
