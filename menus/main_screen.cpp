#include "menus/main_screen.h"

#include "app/banner_fit.h"
#include "app/screens.h"
#include "app/screen_animations.h"
#include "bridges/vistaplex.h"
#include "engine/services/log.h"
#include "engine/platform/state_writer.h"
#include "menus/menu_pieces.h"

using engine::RefPtr;

RefPtr<engine::Scene> Main_Screen::createScene() { return createScreenScene<Main_Screen>(); }

bool Main_Screen::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();
    engine::log("Open a2");

    Bg_Sprite = addBackground(*this, layout, "MS_Bg.png");
    addTitle();
    Play_Btn = addPoppingButton("MS_Play_button.png", {layout.W * 0.5f, layout.y(232)}, 0.5f);
    More_Btn = addPoppingButton("Exit_PopUp_MORE.png", layout.place(95.55, 668.4), 1.0f);
    Burst_Particle = addParkedBurst(*this, layout);
    engine::log("Open a3");

    listenForSingleTouch();
    callOnceAfter(1.5f, &ScreenLayer::EnabledKeyBack, "EnabledKeyBack");
    viewScale(this);
    return true;
}

void Main_Screen::addTitle() {
    auto title = engine::Sprite::create("MS_Title.png");
    title->setPosition(layout.W * 0.5f, layout.y(1400));  // above the top edge
    title->setScale(layout.sx, layout.sy);
    addChild(title);
    title->setAnchorPoint({0.5f, 0.0f});
    title->runAction(engine::seq({
        engine::ease(engine::MoveTo::create(0.5f, layout.place(512, 408)), engine::Easing::BackOut),
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::ScaleTo::create(0.3f, 1.0f),
        idleJump(IdleOrder::PauseFirst),
    }));
    Title_Sprite = title.get();
}

engine::Sprite* Main_Screen::addPoppingButton(const char* picture, engine::Vec2 at, float delay) {
    auto button = engine::Sprite::create(picture);
    button->setPosition(at);
    button->setScale(0.0f);
    addChild(button);
    button->runAction(engine::seq({
        engine::DelayTime::create(delay),
        entranceGrow(0.5f, true),
        idleJump(IdleOrder::JumpFirst),
    }));
    return button.get();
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
    occupyGuard(Bg_Sprite, 1.0f);
    Play_Btn->runAction(pressAnimation(layout, [this] { Replace_Screen(); }));
}

// More-games leaves the guard free: each tap presses and opens the page again.
void Main_Screen::onMoreTapped() {
    playEffect("tapbutton.mp3");
    More_Btn->runAction(pressAnimation(layout, [this] { More_Btn_Open(); }));
}

void Main_Screen::Replace_Screen() { engine::Engine::current().replaceScene(screens::roomSelect(), 0.3f); }

void Main_Screen::More_Btn_Open() { Vistaplex::showMoreApps(); }

void Main_Screen::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::Back) return;
    setKeyboardEnabled(false);
    engine::Engine::current().end();  // quits at once, no confirmation
}

void Main_Screen::reportState(engine::StateWriter& out) const {
    out.field("play_btn", engine::StateWriter::formatPosition(designCentre(Play_Btn)));
    out.field("more_btn", engine::StateWriter::formatPosition(designCentre(More_Btn)));
}
