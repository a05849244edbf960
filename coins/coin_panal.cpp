#include "coins/coin_panal.h"

#include <string>

#include "app/game_state.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "app/screens.h"
#include "bridges/vistaplex.h"
#include "coins/coin_panel_host.h"
#include "engine/core/actions.h"
#include "engine/platform/state_writer.h"
#include "engine/services/log.h"
#include "menus/exit_popup_ad_view.h"

using engine::RefPtr;

namespace {

constexpr float kCoinGap = 0.15f;  // between two coins, and the flight of one
constexpr double kTopBarY = 725;   // where Level, More and Next stand once in
constexpr float kChangeCoinDelay = 0.01f;
constexpr engine::Color4F kCounterColour{152 / 255.0f, 50 / 255.0f, 28 / 255.0f, 1.0f};
}  // namespace

RefPtr<coin_panal> coin_panal::create() {
    return engine::makeRefIf(new coin_panal(), [](coin_panal& panel) { return panel.init(); });
}

// Coins still flying when the panel goes (its scene replaced, the game
// closed) land on the counter now; the money moved when they started.
coin_panal::~coin_panal() {
    // settle gives one counter value for each coin, so the log gets the same lines as if the coins
    // had landed in flight.
    for (const CoinLedger::Operation op : operations)
        for (const std::int32_t counter : Coin_Ledger.settle(op)) engine::log("Total_Coin---%d", counter);
}

bool coin_panal::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();
    // The amount Coin_Add awards: 500 makes five coins of 100.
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
    Coin_Panel_Sprite = addSprite(*this, "HO_Coin_Panel.png", layout.place(465, 734.4), layout.scale());
    // in the board's own coordinates
    Coin_Label = addLabel(*Coin_Panel_Sprite, std::to_string(Coin_Ledger.shown()), 35.0f, {123.0f, 43.0f},
                          kCounterColour);
}

void coin_panal::addCoinPool() {
    // The loop variable is a reference to the pointer, so the assignment fills the member array
    // itself.
    for (auto*& coin : Coin_Image) {
        coin = addSprite(*this, "HO_Coin_Image.png", kParked, {1.0f, 1.0f}, 100);
        coin->setVisible(false);
    }
}

void coin_panal::addTopBar() {
    // The three buttons start at a y of 1200 or 1300, away from their final 725. Level and More
    // move in by themselves after 1.3 s, while Next waits for Enter_Next_Btn.
    Next_Btn = addSprite(*this, "HO_Next.png", layout.place(989, 1300), layout.scale());
    Level_Btn = addSprite(*this, "Vel_Level.png", layout.place(45, 1200), layout.scale());
    More_Btn = addSprite(*this, "HO_More.png", layout.place(130, 1200), layout.scale());
    for (engine::Sprite* button : {Level_Btn, More_Btn}) {
        // Repeats the x each button was placed at, so that only its height changes on the way in.
        const double x = button == Level_Btn ? 45 : 130;
        button->runAction(engine::seq({
            engine::DelayTime::create(1.3f),
            engine::ease(engine::MoveTo::create(0.5f, layout.place(x, kTopBarY)), engine::Easing::BackOut),
        }));
    }
}

void coin_panal::addPopup() {
    Coin_Popup_Layer = Popup::addTo(*this, 0, {.startsParked = true});
    Popup_Black_Btn = addBackdrop(*Coin_Popup_Layer, layout);
    Coin_Popup_Sprite = addSprite(*Coin_Popup_Layer, "HO_Coin_popup.png", layout.centre(), layout.scale());
    auto onPlay = [this](engine::Ref* sender, engine::ButtonPhase phase) { onButtonClick(sender, phase); };
    Popup_Play_Btn = addButton(*Coin_Popup_Layer, "HO_Play_Button.png", {layout.W * 0.5f, layout.y(212)},
                               layout.scale(), onPlay);
    // onButtonClick acts on tag 1 alone, so without this tag Play would do nothing.
    Popup_Play_Btn->setTag(1);
    Popup_Play_Btn->runAction(engine::RepeatForever::create(engine::seq({
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::ScaleTo::create(0.3f, 1.0f),
    })));
}

// --- the balance ----------------------------------------------------------------

void coin_panal::Set_Coin_Value() {
    // Takes shown() and not balance(), so the number moves as coins land instead of jumping when
    // the money is decided.
    Coin_Label->setString(std::to_string(Coin_Ledger.shown()));
}

void coin_panal::Coin_Add(CoinLedger::Operation award) {
    if (!award) return;
    flyCoins(award, {512, 384}, {Coin_Panel_Sprite->getPosition().x - 94, 744}, "HO_Coin Collect.mp3");
}

void coin_panal::Coin_Reduce(engine::Vec2 target, CoinLedger::Operation payment) {
    if (!payment) return;
    flyCoins(payment, {Coin_Panel_Sprite->getPosition().x - 84, 744}, target, "Coin collect.mp3");
}

// The pool serves every flight in turn, so an amount beyond 5,000 reuses its
// coins; a coin already flying simply carries a second flight.
void coin_panal::flyCoins(CoinLedger::Operation op, engine::Vec2 from, engine::Vec2 to, const char* sound) {
    // Listed before any coin sets off, so that the destructor finds the operation even if no coin
    // has landed by then.
    operations.push_back(op);
    // Read straight after the start, while no coin has landed, so this is the operation's full
    // number of coins.
    const int coins = Coin_Ledger.stepsLeft(op);
    for (int index = 0; index < coins; ++index) {
        engine::Sprite* coin = Coin_Image[index % kPoolSize];
        coin->setPosition(from);
        coin->setVisible(false);
        // The first coin waits 0.15 s, the second 0.3 s, and a flight also takes 0.15 s, so one
        // coin arrives as the next sets off: five coins need 0.75 + 0.15 = 0.9 s. The landing call
        // holds its own copy of op, so a reused coin still counts for the right operation.
        coin->runAction(engine::seq({
            engine::DelayTime::create(static_cast<float>((index + 1) * static_cast<double>(kCoinGap))),
            engine::Place::create(from),  // a reused coin starts where its own flight does
            engine::Show::create(),
            engine::spawn({
                engine::MoveTo::create(kCoinGap, to),
                playing(sound),
            }),
            call([this, op] { landCoin(op); }),
            engine::Hide::create(),
        }));
    }
}

void coin_panal::landCoin(CoinLedger::Operation op) {
    const std::int32_t counter = Coin_Ledger.applyStep(op);
    // The ledger forgets an operation with its last coin and then reports 0 steps; dropping it
    // here too keeps the list to those still in the air.
    if (Coin_Ledger.stepsLeft(op) == 0) std::erase(operations, op);
    Set_Coin_Value();
    engine::log("Total_Coin---%d", counter);
}

// --- the not-enough-coins pop-up ---------------------------------------------------

void coin_panal::coin_popup_open() {
    Coin_Popup_Layer->open();
}

void coin_panal::coin_popup_close() {
    Coin_Popup_Layer->close();
}

// Play: the hidden-object level goes over this scene, which (and so this panel)
// pauses until it pops; Change_Coin then runs right after the player is back.
void coin_panal::onButtonClick(engine::Ref* sender, engine::ButtonPhase phase) {
    if (phase != engine::ButtonPhase::Ended) return;
    // The sender is cast unchecked, so this handler may only be attached to nodes.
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
    // The room is told only if which_level is from 1 to 5, the parent is a host and that host's
    // room is the current level; otherwise nothing happens.
    if (which_level < 1 || which_level > 5 || !room || room->hostRoom() != which_level) return;
    room->Change_Coin_Vaule();
}

CoinPanelHost* coin_panal::host() const {
    // Null when there is no parent or the parent is not a CoinPanelHost, so callers test the
    // result before using it.
    return dynamic_cast<CoinPanelHost*>(getParent());
}

// --- the top bar and the back key -----------------------------------------------------

void coin_panal::Enter_Next_Btn() {
    // Comparing the height is enough, since Next has an x of 989 both at its start and at its end.
    if (Next_Btn->getPosition().y == layout.y(kTopBarY)) return;
    Next_Btn->runAction(engine::seq({
        engine::DelayTime::create(1.0f),
        engine::ease(engine::MoveTo::create(0.5f, layout.place(989, kTopBarY)), engine::Easing::BackOut),
    }));
}

bool coin_panal::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    const engine::Node* aimed = aimedButton({Level_Btn, Next_Btn, More_Btn}, touch_point);
    auto hit = [aimed](const engine::Sprite* button) { return aimed == button && isGuardFree(button); };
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

void coin_panal::Replace_Level() {
    openExitPopup();
}

void coin_panal::Replace_Next() {
    ++which_level;  // not saved: the loading screen opens this room
    engine::Engine::current().replaceScene(screens::roomLoading(), 0.5f);
}

void coin_panal::openExitPopup() {
    auto popup = Exit_PopUp_Ad_View::create();
    if (!popup) return;
    // The host is looked up when the callback runs, not when the pop-up is made, so it is the
    // parent the panel has at that moment.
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
    positionField(out, "coin_board", Coin_Panel_Sprite);
    positionField(out, "level_btn", Level_Btn);
    positionField(out, "more_btn", More_Btn);
    positionField(out, "next_btn", Next_Btn);
    positionField(out, "popup_play", Popup_Play_Btn);
    out.field("popup_open", Coin_Popup_Layer->isOpen());
    const Exit_PopUp_Ad_View* exit = nullptr;
    for (const auto& child : getChildren()) {
        // Closed exit pop-ups among the children are passed over; if several are open, the last in
        // child order is the one reported.
        if (auto* popup = dynamic_cast<const Exit_PopUp_Ad_View*>(child.get()); popup && popup->isOpen())
            exit = popup;
    }
    if (exit) exit->reportState(out);
}
