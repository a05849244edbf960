/*
 * Fills a progress bar on a timer while the ad shows, then hands over to the next room. init
 * builds the pieces, starts their slide-ins and schedules progressbar_fill_start, which in turn
 * schedules the repeating progress_done. The bar's own percentage is the only progress counter:
 * each tick reads it, adds a step or, once it is full, calls leaveForTheRoom. which_level is read
 * only at that last moment, so it must still name the wanted room then.
 */
#include "menus/loading_ad.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "app/screens.h"
#include "bridges/vistaplex.h"
#include "engine/core/actions.h"
#include "engine/platform/state_writer.h"
#include "engine/render/animate.h"

using engine::RefPtr;

namespace {
// Together these set the filling time: 100 / 2 = 50 ticks of 0.1 s, so 5 s.
constexpr float kTick = 0.1f;
constexpr float kStepPercent = 2.0f;
}  // namespace

RefPtr<engine::Scene> Loading_AD::createScene() {
    return createScreenScene<Loading_AD>();
}

// Positions with many decimals are multiplied in double precision.
engine::Vec2 Loading_AD::scaled(double x, double y) const {
    return {static_cast<float>(x * Scale_X), static_cast<float>(y * Scale_Y)};
}

// Positions stretch per axis but pictures must keep their proportions. In a 1280 × 768 window the
// factors are 1.25 and 1, so x 512 lands at 640 while each picture is scaled by 1.125 both ways.
engine::Vec2 Loading_AD::pieceScale() const {
    const float s = (Scale_X + Scale_Y) / 2;
    return {s, s};
}

bool Loading_AD::init() {
    if (!Layer::init()) return false;
    Win_Size = engine::Engine::current().getWinSize();
    Scale_X = Win_Size.width / 1024.0f;
    Scale_Y = Win_Size.height / 768.0f;
    Vistaplex::showRectangleBanner(Vistaplex::Rectangle_Banner_Game_Position);
    Vistaplex::hideBannerAds();

    Load_Bg = addSprite(*this, "LS_Bg.png", scaled(512, 384), pieceScale());
    Load_Bar_Frame = addSprite(*this, "loading_ani_1.png", scaled(-384, 51), pieceScale());
    auto bar = engine::ProgressBar::create("loading_ani_2.png");
    // The fixed point lies at the left edge and only the width changes, so the bar grows
    // rightwards at full height.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(scaled(512, 51));
    bar->setScale((Scale_X + Scale_Y) / 2);
    addChild(bar);
    // The plain pointer owns nothing; it stays valid because the bar remains a child of this
    // layer.
    Load_Bar = bar.get();
    Loading_Label_Ani =
        addSprite(*this, "LaodingLabel_Animation_1.png", scaled(465.12674, 127.200233), pieceScale());
    Loading_Label_Ani->setVisible(false);
    Load_More_Btn = addSprite(*this, "HO_More_button.png", scaled(1200, 301.200256), pieceScale());
    Percent_Label = addLabel(*this, "", 40.0f, scaled(675.154968, 128.400177));
    Percent_Label->setScale(pieceScale().x);
    Percent_Label->setVisible(false);

    Load_Bar_Frame->runAction(engine::seq({
        engine::DelayTime::create(1.0f),
        engine::ease(engine::MoveTo::create(0.5f, scaled(512, 51)), engine::Easing::ElasticInOut, 0.3f),
    }));
    Load_More_Btn->runAction(engine::seq({
        engine::DelayTime::create(1.0f),
        engine::ease(engine::MoveTo::create(1.0f, scaled(950.986023, 301.200256)), engine::Easing::BackInOut),
    }));
    // Waits until the frame (1.0 + 0.5 s) and More (1.0 + 1.0 s) have finished moving.
    scheduleOnce([this](float dt) { progressbar_fill_start(dt); }, 2.0f, "progressbar_fill_start");
    listenForSingleTouch();
    return true;
}

void Loading_AD::progressbar_fill_start(float) {
    Loading_Label_Ani->setVisible(true);
    schedule([this](float dt) { progress_done(dt); }, kTick, "progress_done");
}

void Loading_AD::progress_done(float) {
    // Runs on the first tick only; without the flag every tick would start another endless
    // animation on the same label.
    if (Ani_Started == 0) {
        Ani_Started = 1;
        std::vector<std::string> frames;
        for (int k = 1; k <= 4; ++k) frames.push_back(numberedPicture("LaodingLabel_Animation_%d.png", k));
        Loading_Label_Ani->runAction(engine::RepeatForever::create(engine::Animate::create(frames, 0.2f)));
    }
    // The value is tested before the step is added. The tick that reads 98 writes 100 and returns,
    // so the full bar stays up for one more tick before the screen is left.
    const float p = Load_Bar->getPercentage();
    if (p < 100.0f) {
        Percent_Label->setVisible(true);
        Load_Bar->setPercentage(p + kStepPercent);
        char text[16];
        std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(Load_Bar->getPercentage()));
        Percent_Label->setString(text);
        return;
    }
    leaveForTheRoom();
}

// The tick stops before the new scene is asked for, so the screen is left once.
void Loading_AD::leaveForTheRoom() {
    Loading_Label_Ani->setVisible(false);
    Percent_Label->setVisible(false);
    unschedule("progress_done");
    // Undoes the banner swap made in init before the interstitial is asked for.
    Vistaplex::hideRectangleBanner();
    Vistaplex::showBannerAdsTop();
    Vistaplex::showInterstitialAds();
    // The coin panel only offers Next in rooms 1 to 4; should which_level name
    // no room at all, the room-select screen beats a bar that never ends.
    RefPtr<engine::Scene> next = screens::room(which_level);
    engine::Engine::current().replaceScene(next ? next : screens::roomSelect(), 0.5f);
}

// No guard: More answers even while it slides in.
bool Loading_AD::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    if (Load_More_Btn->getBoundingBox().containsPoint(touch_point)) {
        playEffect("tapbutton.mp3");
        Vistaplex::showMoreApps();
    }
    return true;
}

void Loading_AD::reportState(engine::StateWriter& out) const {
    out.field("percent", static_cast<int>(Load_Bar->getPercentage()));
    positionField(out, "more_btn", Load_More_Btn);
}
