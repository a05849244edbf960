#include "menus/exit_popup_ad_view.h"

#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "app/screens.h"
#include "bridges/vistaplex.h"
#include "engine/platform/state_writer.h"
#include "engine/services/audio.h"

using engine::RefPtr;

RefPtr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
    return engine::makeRefIf(new Exit_PopUp_Ad_View(),
                             [](Exit_PopUp_Ad_View& popup) { return popup.init(); });
}

// Plain ratios of the window, not the layout rule, and the buttons at their
// natural size; global z-order 1 puts them over the whole scene below.
bool Exit_PopUp_Ad_View::init() {
    if (!Layer::init()) return false;
    Win_Size = engine::Engine::current().getWinSize();
    Vistaplex::showRectangleBanner(Vistaplex::Rectangle_Banner_Game_Position);
    Vistaplex::hideBannerAds();

    const float w = Win_Size.width / 1024.0f, h = Win_Size.height / 768.0f;
    Exit_Black_Btn =
        addButton("HO_Black_image.png", {Win_Size.width * 0.5f, Win_Size.height * 0.5f}, nullptr);
    Exit_Panel_Btn = addButton("Exit_panel.png", {512 * w, 130 * h}, nullptr);
    Exit_Yes_Btn = addButton("Exit_PopUp_YES.png", {910 * w, 600 * h}, &Exit_PopUp_Ad_View::Yes_touchEvent);
    Exit_No_Btn = addButton("Exit_PopUp_NO.png", {910 * w, 450 * h}, &Exit_PopUp_Ad_View::No_touchEvent);
    Exit_More_Btn =
        addButton("Exit_PopUp_MORE.png", {910 * w, 300 * h}, &Exit_PopUp_Ad_View::More_touchEvent);
    listenForSingleTouch();
    return true;
}

// A button without a handler (the backdrop, the board) still takes the touches
// that land on it.
engine::Button* Exit_PopUp_Ad_View::addButton(const char* picture, engine::Vec2 at,
                                              void (Exit_PopUp_Ad_View::*handler)()) {
    engine::Button::Callback onTouch;
    if (handler) {
        onTouch = [this, handler](engine::Ref*, engine::ButtonPhase phase) {
            if (phase == engine::ButtonPhase::Began) (this->*handler)();
        };
    }
    engine::Button* button = ::addButton(*this, picture, at, {1.0f, 1.0f}, std::move(onTouch));
    button->setGlobalZOrder(1);
    return button;
}

void Exit_PopUp_Ad_View::closeAds() {
    Vistaplex::hideRectangleBanner();
    Vistaplex::showBannerAdsTop();
}

void Exit_PopUp_Ad_View::Yes_touchEvent() {
    closeAds();
    engine::Audio* audio = engine::Audio::current();
    audio->stopAllEffects();
    engine::Engine& director = engine::Engine::current();
    if (director.isPaused()) director.resume();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    playEffect("tapbutton.mp3");
    if (beforeLeaving) beforeLeaving();
    // Any scene paused below this one (the room under a hidden-object level)
    // goes too: nothing would bring it back.
    director.replaceAllScenes(screens::roomSelect());
}

void Exit_PopUp_Ad_View::No_touchEvent() {
    closeAds();
    engine::Audio* audio = engine::Audio::current();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    engine::Engine& director = engine::Engine::current();
    if (director.isPaused()) director.resume();
    playEffect("tapbutton.mp3");
    // The layer stays, empty of anything to see or touch, until its scene ends.
    for (engine::Button* piece : {Exit_Black_Btn, Exit_Yes_Btn, Exit_No_Btn, Exit_More_Btn, Exit_Panel_Btn})
        piece->setPosition(kParked);
}

void Exit_PopUp_Ad_View::More_touchEvent() {
    playEffect("tapbutton.mp3");
    Vistaplex::showMoreApps();
}

bool Exit_PopUp_Ad_View::isOpen() const {
    return isShowing(Exit_Yes_Btn);
}

void Exit_PopUp_Ad_View::reportState(engine::StateWriter& out) const {
    positionField(out, "exit_yes", Exit_Yes_Btn);
    positionField(out, "exit_no", Exit_No_Btn);
    positionField(out, "exit_more", Exit_More_Btn);
}
