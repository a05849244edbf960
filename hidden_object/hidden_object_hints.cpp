// Hints in the hidden-object scene: the hint button, the pulse on the object
// of the hint slot, the purchase pop-up with its two packs, and the flight of
// bought hints to the counter.
#include <string>

#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "bridges/sound_action.h"
#include "coins/coin_panal.h"
#include "engine/core/actions.h"
#include "engine/services/log.h"
#include "engine/services/message_box.h"
#include "hidden_object/hidden_object.h"

using namespace hidden_object;

namespace {

// The hint packs (index 0 unused): price in coins, hints, where the buy button
// stands and where the "+ n" flight starts, in design units.
struct HintPack {
    std::int32_t price;
    std::int32_t hints;
    double buttonX, buttonY;
    double flightX, flightY;
};
constexpr HintPack kHintPacks[] = {
    {},
    {200, 2, 402.93, 249.6, 448, 250},
    {500, 5, 629.18, 249.6, 683, 250},
};

constexpr float kHintGuard = 1.0f;
constexpr int kHintPopupZ = 50;  // over the marks (40), under the coin panel (100)
constexpr int kPulses = 5;

}  // namespace

// --- set-up -------------------------------------------------------------------------------

// The backdrop, the board, the two buy buttons with their prices and Close;
// the "+ n" label is the scene's own, drawn over the pop-up. The pop-up
// stands over the hint mark's burst at the counter, under the top bar.
void Hidden_Object::addHintPopup() {
    Hint_Popup_Layer = Popup::addTo(*this, kHintPopupZ, {.stopsRunningFirst = true});
    for (int t = 1; t <= kPacks; ++t) {
        Hint_Price[t] = kHintPacks[t].price;
        Hint_Gain[t] = kHintPacks[t].hints;
    }
    Hint_Black_Btn = addBackdrop(*Hint_Popup_Layer, layout);
    Hint_Popup_Sprite = addBackground(*Hint_Popup_Layer, layout, "HO_hint_pop.png");
    for (int t = 1; t <= kPacks; ++t) {
        const engine::Vec2 place = layout.place(kHintPacks[t].buttonX, kHintPacks[t].buttonY);
        engine::Button* buy = addButton(*Hint_Popup_Layer, "HO_button.png", place, t);
        const engine::Size size = buy->getContentSize();
        // in the button's own space
        const engine::Vec2 middle{size.width * 0.5f - 15.0f, size.height * 0.5f + 3.0f};
        Buy_Price_Label[t] = addLabel(*buy, std::to_string(Hint_Price[t]), 32.0f, middle, kPopupTextColour);
        Buy_Btn[t] = buy;
    }
    Hint_Close_Btn = addButton(*Hint_Popup_Layer, "HO_Close.png", layout.place(751.77, 578.4), kCloseHints);
}

void Hidden_Object::addPlusLabel() {
    for (int t = 1; t <= kPacks; ++t)
        Plus_Pos[t] = layout.place(kHintPacks[t].flightX, kHintPacks[t].flightY);
    Plus_Label = addLabel(*this, "", 32.0f, Plus_Pos[1], kPopupTextColour);
    Plus_Label->setLocalZOrder(kHintPopupZ);
    Plus_Label->setVisible(false);
}

// --- the hint button ---------------------------------------------------------------------------

// Each accepted tap occupies the guard for 1.0 s; with no hints left it opens
// the purchase pop-up instead.
void Hidden_Object::hintTap() {
    if (!Hint_Btn->getBoundingBox().containsPoint(touch_point) || !isGuardFree(Bg_Sprite)) return;
    occupyGuard(Bg_Sprite, kHintGuard);
    if (total_hint < 1) {
        is_hint_open = true;
        hint_popup_open();
        engine::log("Hint Popup Open");
        return;
    }
    show_hint();
}

// When no slot shows an object (the sub-level is complete) the tap gives nothing.
void Hidden_Object::show_hint() {
    if (!findShowingHintSlot()) return;
    if (First_Obj <= Last_Obj) Check_hint();
}

// The hint slot stays until its slot stops showing an object, then moves on
// to the next one that does, once round the five at most.
bool Hidden_Object::findShowingHintSlot() {
    if (Hint_Slot > kSlots) Hint_Slot = 1;
    for (int tried = 0; tried < kSlots; ++tried) {
        if (slotShowsObject(Hint_Slot)) return true;
        Hint_Slot = Hint_Slot % kSlots + 1;
    }
    return false;
}

// A slot shows an object exactly while it is fully opaque.
bool Hidden_Object::slotShowsObject(int k) const {
    return Panal_Obj[k]->getOpacity() == 255;
}

// The object of the hint slot pulses five times (2.0 s) under a burst; a hint
// is used only when that object is still in the picture.
void Hidden_Object::Check_hint() {
    if (Hint_Slot > kSlots) return;
    const int wanted = Panal_Obj[Hint_Slot]->getTag();
    engine::Sprite* object = nullptr;
    for (int n = First_Obj; n <= Last_Obj && !object; ++n)
        if (Use_Obj[n]->getTag() == wanted && Use_Obj[n]->isVisible()) object = Use_Obj[n];
    if (!object) return;
    bringObjectToView(object);
    placeHintMark(*picture, object->getPosition());
    Hint_Particle->resetSystem();
    object->stopAllActions();
    const float s = (layout.sx + layout.sy) / 2.0f;
    auto pulse = engine::seq({
        engine::ScaleTo::create(0.2f, static_cast<float>(1.1 * s)),
        engine::ScaleTo::create(0.2f, s),
    });
    object->runAction(engine::Repeat::create(pulse, kPulses));
    --total_hint;
    showHintCount();
    playEffect("HO_hint_sound.mp3");
}

// The hint mark bursts on an object inside the picture (under the panel and
// the pop-up) and on the hint counter over the panel: it moves to the layer
// of the place it marks.
void Hidden_Object::placeHintMark(engine::Node& parent, engine::Vec2 at) {
    if (Hint_Particle->getParent() != &parent) {
        const engine::RefPtr<engine::Node> keep(Hint_Particle);
        Hint_Particle->removeFromParent();
        parent.addChild(keep, 40);
    }
    Hint_Particle->setPosition(at);
}

void Hidden_Object::showHintCount() {
    Hint_Number->setTexture(numberedPicture("HO_Hint_Number_%d.png", total_hint));
}

// --- the purchase pop-up -------------------------------------------------------------------------

// Each new opening or closing replaces one still under way (the pop-up
// stops running actions first), so it always ends where the last call sent it.
void Hidden_Object::hint_popup_open() {
    Hint_Popup_Layer->open();
}

void Hidden_Object::hint_popup_close() {
    is_hint_open = false;
    Hint_Popup_Layer->close();
}

// Coins already promised to an earlier purchase still in flight count as
// spent, so quick purchases can never take the balance below zero. The price
// is saved taken at once; the hints themselves are never stored.
void Hidden_Object::buyHints(int pack) {
    if (!Coin_Ledger.canSpend(Hint_Price[pack])) {
        engine::showMessageBox("You Don't have coins", "Sorry");
        scheduleOnce([this](float) { hint_popup_close(); }, 0.1f, "hint_popup_close");
        return;
    }
    const CoinLedger::Operation payment = Game_Progress.payCoins(progressStore(), Hint_Price[pack]);
    if (!payment) return;
    panel->Coin_Reduce(Buy_Btn[pack]->getPosition(), payment);
    total_hint += Hint_Gain[pack];
    boughtPack = pack;
    scheduleOnce([this](float) { hint_plus_and_popup_close(); }, 0.3f, "hint_plus_and_popup_close");
}

//   0.0 s      "+ n" shows at its pack's place
//   0.0–0.5 s  it flies to the hint counter, growing to twice its size
//   0.6 s      it vanishes with the hint sound and a burst at the counter
//   0.7 s      the pop-up starts to shrink away
void Hidden_Object::hint_plus_and_popup_close() {
    const int pack = boughtPack;
    Plus_Label->setString("+ " + std::to_string(Hint_Gain[pack]));
    Plus_Label->setPosition(Plus_Pos[pack]);
    Plus_Label->stopAllActions();  // a later purchase's flight starts afresh
    Plus_Label->runAction(engine::seq({
        engine::Show::create(),
        engine::spawn(
            {engine::MoveTo::create(0.5f, layout.place(960, 28.8)), engine::ScaleTo::create(0.5f, 2.0f)}),
        engine::DelayTime::create(0.1f),
        engine::Hide::create(),
        engine::spawn({SoundAction::create("HO_hint_sound.mp3", 1.41f), call([this] {
                           placeHintMark(*this, convertToNodeSpace(Panel_Sprite->convertToWorldSpace(
                                                    Hint_Number->getPosition())));
                           Hint_Particle->resetSystem();
                       })}),
    }));
    showHintCount();
    Hint_Number->runAction(
        engine::seq({engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)}));
    scheduleOnce([this](float) { hint_popup_close(); }, 0.7f, "hint_popup_close");
}
