#include "coins/coin_panal.h"

#include <string>

#include "app/game_state.h"
#include "app/screen_animations.h"
#include "app/screens.h"
#include "bridges/vistaplex.h"
#include "coins/coin_panel_host.h"
#include "engine/core/actions.h"
#include "engine/platform/state_writer.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "menus/exit_popup_ad_view.h"

using engine::RefPtr;

namespace {

constexpr float kCoinGap = 0.15f;     // between two coins, and the flight of one
constexpr double kTopBarY = 725;      // where Level, More and Next stand once in
constexpr float kChangeCoinDelay = 0.01f;
constexpr engine::Color4F kCounterColour{152 / 255.0f, 50 / 255.0f, 28 / 255.0f, 1.0f};
const engine::Vec2 kParked{10000.0f, 10000.0f};

std::string position(const engine::Node* node) { return engine::StateWriter::formatPosition(designCentre(node)); }

}  // namespace

RefPtr<coin_panal> coin_panal::create() {
    return engine::makeRefIf(new coin_panal(), [](coin_panal& panel) { return panel.init(); });
}

// Coins still flying when the panel goes (its scene replaced, the game
// closed) land on the counter now; the money moved when they started.
coin_panal::~coin_panal() {
    for (const CoinLedger::Operation op : operations)
        for (const std::int32_t counter : Coin_Ledger.settle(op)) engine::log("Total_Coin---%d", counter);
}

bool coin_panal::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();
    How_Many_Coin_Give = 500;
    addCounter();
    addCoinPool();
    addTopBar();
    addPopup();
    listenForSingleTouch();
    callOnceAfter(1.5f, &ScreenLayer::EnabledKeyBack, "EnabledKeyBack");
    return true;
}

void coin_panal::addCounter() {
    auto board = engine::Sprite::create("HO_Coin_Panel.png");
    board->setPosition(layout.place(465, 734.4));
    board->setScale(layout.sx, layout.sy);
    addChild(board);
    auto label = engine::Label::createWithTTF(std::to_string(Coin_Ledger.shown()), "HO_arialbd.ttf", 35.0f);
    label->setTextColor(kCounterColour);
    label->setPosition(123.0f, 43.0f);  // the board's own coordinates
    board->addChild(label);
    Coin_Panel_Sprite = board.get();
    Coin_Label = label.get();
}

void coin_panal::addCoinPool() {
    for (auto*& coin : Coin_Image) {
        auto sprite = engine::Sprite::create("HO_Coin_Image.png");
        sprite->setPosition(kParked);
        sprite->setVisible(false);
        addChild(sprite, 100);
        coin = sprite.get();
    }
}

engine::Sprite* coin_panal::addTopButton(const char* picture, double x, double y) {
    auto button = engine::Sprite::create(picture);
    button->setPosition(layout.place(x, y));
    button->setScale(layout.sx, layout.sy);
    addChild(button);
    return button.get();
}

void coin_panal::addTopBar() {
    Next_Btn = addTopButton("HO_Next.png", 989, 1300);
    Level_Btn = addTopButton("Vel_Level.png", 45, 1200);
    More_Btn = addTopButton("HO_More.png", 130, 1200);
    for (engine::Sprite* button : {Level_Btn, More_Btn}) {
        const double x = button == Level_Btn ? 45 : 130;
        button->runAction(engine::seq({
            engine::DelayTime::create(1.3f),
            engine::ease(engine::MoveTo::create(0.5f, layout.place(x, kTopBarY)), engine::Easing::BackOut),
        }));
    }
}

void coin_panal::addPopup() {
    auto popup = engine::Layer::create();
    popup->setScale(0.0f);
    popup->setPosition(kParked);
    addChild(popup);
    Coin_Popup_Layer = popup.get();

    auto backdrop = engine::Button::create("HO_Black_image.png");
    backdrop->setPosition(layout.place(512, 384));
    backdrop->setScale(layout.sx, layout.sy);
    backdrop->setZoomScale(0.0f);
    popup->addChild(backdrop);
    Popup_Black_Btn = backdrop.get();

    auto board = engine::Sprite::create("HO_Coin_popup.png");
    board->setPosition(layout.centre());
    board->setScale(layout.sx, layout.sy);
    popup->addChild(board);
    Coin_Popup_Sprite = board.get();

    auto play = engine::Button::create("HO_Play_Button.png");
    play->setPosition({layout.W * 0.5f, layout.y(212)});
    play->setScale(layout.sx, layout.sy);
    play->setTag(1);
    play->addTouchEventListener([this](engine::Ref* sender, engine::ButtonPhase phase) { onButtonClick(sender, phase); });
    popup->addChild(play);
    play->runAction(engine::RepeatForever::create(engine::seq({
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::ScaleTo::create(0.3f, 1.0f),
    })));
    Popup_Play_Btn = play.get();
}

// --- the balance ----------------------------------------------------------------

void coin_panal::Set_Coin_Value() { Coin_Label->setString(std::to_string(Coin_Ledger.shown())); }

void coin_panal::Coin_Add() {
    const CoinLedger::Operation award = Coin_Ledger.startAward(How_Many_Coin_Give);
    if (!award) return;
    saveWithBalance(*engine::SettingsStore::current());
    flyCoins(award, {512, 384}, {Coin_Panel_Sprite->getPosition().x - 94, 744}, "HO_Coin Collect.mp3");
}

bool coin_panal::Coin_Reduce(engine::Vec2 target, int amount, const StoredValues& bought) {
    const CoinLedger::Operation payment = Coin_Ledger.startPayment(amount);
    if (!payment) return false;
    saveWithBalance(*engine::SettingsStore::current(), bought);
    flyCoins(payment, {Coin_Panel_Sprite->getPosition().x - 84, 744}, target, "Coin collect.mp3");
    return true;
}

// The pool serves every flight in turn, so an amount beyond 5,000 reuses its
// coins; a coin already flying simply carries a second flight.
void coin_panal::flyCoins(CoinLedger::Operation op, engine::Vec2 from, engine::Vec2 to, const char* sound) {
    operations.push_back(op);
    const int coins = Coin_Ledger.stepsLeft(op);
    for (int index = 0; index < coins; ++index) {
        engine::Sprite* coin = Coin_Image[index % kPoolSize];
        coin->setPosition(from);
        coin->setVisible(false);
        coin->runAction(engine::seq({
            engine::DelayTime::create(static_cast<float>((index + 1) * static_cast<double>(kCoinGap))),
            engine::Place::create(from),  // a reused coin starts where its own flight does
            engine::Show::create(),
            engine::spawn({
                engine::MoveTo::create(kCoinGap, to),
                engine::CallFunc::create([sound] { playEffect(sound); }),
            }),
            engine::CallFunc::create([this, op] { landCoin(op); }),
            engine::Hide::create(),
        }));
    }
}

void coin_panal::landCoin(CoinLedger::Operation op) {
    const std::int32_t counter = Coin_Ledger.applyStep(op);
    if (Coin_Ledger.stepsLeft(op) == 0) std::erase(operations, op);
    Set_Coin_Value();
    engine::log("Total_Coin---%d", counter);
}

// --- the not-enough-coins pop-up ---------------------------------------------------

void coin_panal::coin_popup_open() {
    Coin_Popup_Layer->runAction(engine::seq({
        engine::Place::create({0, 0}),
        engine::spawn({engine::ScaleTo::create(0.2f, 1.0f), engine::CallFunc::create([] { playEffect("Entry_SFX.mp3"); })}),
    }));
}

void coin_panal::coin_popup_close() {
    Coin_Popup_Layer->runAction(engine::seq({
        engine::spawn({engine::ScaleTo::create(0.2f, 0.0f), engine::CallFunc::create([] { playEffect("Entry_SFX.mp3"); })}),
        engine::Place::create(kParked),
    }));
}

// Play: the hidden-object level goes over this scene, which (and so this panel)
// pauses until it pops; Change_Coin then runs right after the player is back.
void coin_panal::onButtonClick(engine::Ref* sender, engine::ButtonPhase phase) {
    if (phase != engine::ButtonPhase::Ended) return;
    Tag_No = static_cast<engine::Node*>(sender)->getTag();
    engine::log("Tag_No %d", Tag_No);
    if (Tag_No != 1) return;
    playEffect("tapbutton.mp3");
    engine::Engine::current().pushScene(screens::hiddenObject());
    coin_popup_close();
    scheduleOnce([this](float) { Change_Coin(); }, kChangeCoinDelay, "Change_Coin");
}

void coin_panal::Change_Coin() {
    CoinPanelHost* room = host();
    if (which_level < 1 || which_level > 5 || !room || room->hostRoom() != which_level) return;
    room->Change_Coin_Vaule();
}

CoinPanelHost* coin_panal::host() const { return dynamic_cast<CoinPanelHost*>(getParent()); }

// --- the top bar and the back key -----------------------------------------------------

void coin_panal::Enter_Next_Btn() {
    if (Next_Btn->getPosition().y == layout.y(kTopBarY)) return;
    Next_Btn->runAction(engine::seq({
        engine::DelayTime::create(1.0f),
        engine::ease(engine::MoveTo::create(0.5f, layout.place(989, kTopBarY)), engine::Easing::BackOut),
    }));
}

bool coin_panal::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    auto hit = [this](const engine::Sprite* button) {
        return button->getBoundingBox().containsPoint(touch_point) && isGuardFree(button);
    };
    if (hit(Level_Btn)) {
        playEffect("tapbutton.mp3");
        if (is_hint_open) {
            if (CoinPanelHost* scene = host()) scene->hint_popup_close();
        }
        Level_Btn->runAction(popPressAnimation(layout, [this] { Replace_Level(); }));
    } else if (hit(Next_Btn)) {
        playEffect("tapbutton.mp3");
        Next_Btn->runAction(popPressAnimation(layout, [this] { Replace_Next(); }));
    } else if (hit(More_Btn)) {
        playEffect("tapbutton.mp3");
        Vistaplex::showMoreApps();
    }
    return true;
}

void coin_panal::Replace_Level() { openExitPopup(); }

void coin_panal::Replace_Next() {
    ++which_level;  // not saved: the loading screen opens this room
    engine::Engine::current().replaceScene(screens::roomLoading(), 0.5f);
}

void coin_panal::openExitPopup() {
    auto popup = Exit_PopUp_Ad_View::create();
    if (!popup) return;
    popup->beforeLeaving = [this] {
        if (CoinPanelHost* scene = host()) scene->settleBeforeLeaving();
    };
    addChild(popup, 100);
}

// Only the first back press of the scene counts: nothing turns the key on again.
void coin_panal::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::Back) return;
    if (is_hint_open) {
        if (CoinPanelHost* scene = host()) scene->hint_popup_close();
    }
    openExitPopup();
    setKeyboardEnabled(false);
}

void coin_panal::reportState(engine::StateWriter& out) const {
    out.field("coin_board", position(Coin_Panel_Sprite));
    out.field("level_btn", position(Level_Btn));
    out.field("more_btn", position(More_Btn));
    out.field("next_btn", position(Next_Btn));
    out.field("popup_play", position(Popup_Play_Btn));
    out.field("popup_open", Coin_Popup_Layer->getScale() > 0.0f && Coin_Popup_Layer->getPosition().x < 5000.0f);
    const Exit_PopUp_Ad_View* exit = nullptr;
    for (const auto& child : getChildren()) {
        if (auto* popup = dynamic_cast<const Exit_PopUp_Ad_View*>(child.get()); popup && popup->isOpen()) exit = popup;
    }
    if (exit) exit->reportState(out);
}
