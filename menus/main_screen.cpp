/*
 * Builds the title screen and turns taps on its two buttons into a scene change or the more-apps
 * page. init places everything and starts the entrance actions, which run on their own from then
 * on. A tap goes through onTouchBegan to a handler that plays the press animation, and the real
 * work is passed to that animation as a callback. Bg_Sprite doubles as a shared lock: both buttons
 * check it, but only Play occupies it.
 */
#include "menus/main_screen.h"

#include "app/banner_fit.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "app/screens.h"
#include "bridges/vistaplex.h"
#include "engine/platform/state_writer.h"
#include "engine/services/log.h"

using engine::RefPtr;

RefPtr<engine::Scene> Main_Screen::createScene() {
    return createScreenScene<Main_Screen>();
}

bool Main_Screen::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();
    engine::log("Open a2");

    Bg_Sprite = addBackground(*this, layout, "MS_Bg.png");
    addTitle();
    Play_Btn = addPoppingButton("MS_Play_button.png", {layout.W * 0.5f, layout.y(232)}, 0.5f);
    More_Btn = addPoppingButton("Exit_PopUp_MORE.png", layout.place(95.55, 668.4), 1.0f);
    // The tap burst waits far away, emitting nothing until a button is tapped.
    Burst_Particle = addParticles(*this, layout, "LS_Particle.plist", kParkedFar, 40, Emission::Stopped);
    engine::log("Open a3");

    listenForSingleTouch();
    // The back key stays off until both buttons have popped in: the later one waits 1.0 s and
    // grows for 0.5 s.
    callOnceAfter(1.5f, &ScreenLayer::EnabledKeyBack, "EnabledKeyBack");
    viewScale(this);
    return true;
}

void Main_Screen::addTitle() {
    // above the top edge
    engine::Sprite* title =
        addSprite(*this, "MS_Title.png", {layout.W * 0.5f, layout.y(1400)}, layout.scale());
    // With the anchor at the bottom centre, the position is the picture's lower edge. At height
    // 1400 the whole title is therefore out of sight, and it comes to rest standing on 408.
    title->setAnchorPoint({0.5f, 0.0f});
    // The drop takes 0.5 s and the swell 0.3 s each way, so the idle movement takes over at 1.1 s.
    title->runAction(engine::seq({
        engine::ease(engine::MoveTo::create(0.5f, layout.place(512, 408)), engine::Easing::BackOut),
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::ScaleTo::create(0.3f, 1.0f),
        idleJump(IdleOrder::PauseFirst),
    }));
    Title_Sprite = title;
}

engine::Sprite* Main_Screen::addPoppingButton(const char* picture, engine::Vec2 at, float delay) {
    engine::Sprite* button = addSprite(*this, picture, at, {0.0f, 0.0f});
    button->runAction(engine::seq({
        engine::DelayTime::create(delay),
        entranceGrow(0.5f, true),
        idleJump(IdleOrder::JumpFirst),
    }));
    return button;
}

bool Main_Screen::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    if (Play_Btn->getBoundingBox().containsPoint(touch_point) && isGuardFree(Bg_Sprite)) {
        onPlayTapped();
    } else if (More_Btn->getBoundingBox().containsPoint(touch_point) && isGuardFree(Bg_Sprite)) {
        onMoreTapped();
    }
    return true;
}

void Main_Screen::onPlayTapped() {
    playEffect("HO_Tool_Complete.mp3");
    Burst_Particle->resetSystem();
    Burst_Particle->setPosition(Play_Btn->getPosition());
    // For one second neither button answers, so a quick second tap cannot ask for the room-select
    // scene again.
    occupyGuard(Bg_Sprite, 1.0f);
    Play_Btn->runAction(pressAnimation(layout, [this] { Replace_Screen(); }));
}

// More-games leaves the guard free: each tap presses and opens the page again.
void Main_Screen::onMoreTapped() {
    playEffect("tapbutton.mp3");
    More_Btn->runAction(pressAnimation(layout, [this] { More_Btn_Open(); }));
}

void Main_Screen::Replace_Screen() {
    engine::Engine::current().replaceScene(screens::roomSelect(), 0.3f);
}

void Main_Screen::More_Btn_Open() {
    Vistaplex::showMoreApps();
}

void Main_Screen::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::Back) return;
    // Switched off first, so a further key release cannot reach this handler while the engine is
    // ending.
    setKeyboardEnabled(false);
    engine::Engine::current().end();  // quits at once, no confirmation
}

void Main_Screen::reportState(engine::StateWriter& out) const {
    positionField(out, "play_btn", Play_Btn);
    positionField(out, "more_btn", More_Btn);
}
