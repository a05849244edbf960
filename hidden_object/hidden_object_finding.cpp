// The hidden-object scene's play loop: the touch handler, finding the listed
// objects, refilling the panel, the completion of the sub-level and the reward
// pop-up.
#include <string>

#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "bridges/sound_action.h"
#include "bridges/vistaplex.h"
#include "coins/coin_panal.h"
#include "engine/core/actions.h"
#include "engine/services/log.h"
#include "hidden_object/hidden_object.h"

using engine::RefPtr;
using namespace hidden_object;

namespace {

constexpr float kFindGuard = 1.2f;  // a find plays out before the next tap counts

RefPtr<engine::FiniteTimeAction> easedScale(float seconds, float scale) {
    return engine::ease(engine::ScaleTo::create(seconds, scale), engine::Easing::BackOut);
}

}  // namespace

// Every touch is claimed. A press counts at once, except where it may still
// become a drag or the first finger of a pinch: on the zoomed picture, or a
// finger's on the picture at all (it counts at its release).
bool Hidden_Object::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    if (!startPictureDrag()) tapAtTouchPoint();
    return true;
}

void Hidden_Object::onTouchMoved(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    dragPicture();
}

void Hidden_Object::onTouchEnded(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    if (endPictureDrag()) tapAtTouchPoint();
}

void Hidden_Object::onTouchCancelled() {
    press = {};
}

// The hint button first (it occupies the guard, so the same tap finds nothing),
// then the listed objects, then the buy buttons' places.
void Hidden_Object::tapAtTouchPoint() {
    hintTap();
    searchObjects();
    tapAtBuyButtonPlaces();
}

// Only this sub-level's objects are searched, in ascending order, so where two
// boxes overlap the lower number decides. A tap on one that is not listed yet
// is spent: the guard is busy all the same.
void Hidden_Object::searchObjects() {
    const engine::Vec2 inPicture = toPictureSpace(touch_point);
    for (int n = First_Obj; n <= Last_Obj; ++n) {
        engine::Sprite* object = Use_Obj[n];
        if (!object->getBoundingBox().containsPoint(inPicture) || !isGuardFree(Bg_Sprite)) continue;
        occupyGuard(Bg_Sprite, kFindGuard);
        for (int k = 1; k <= kSlots; ++k) {
            if (Panal_Obj[k]->getTag() == object->getTag() && object->isVisible()) {
                findObject(n, k);
                return;
            }
        }
        return;
    }
}

void Hidden_Object::findObject(int n, int k) {
    playEffect("HO_Tap_Object.mp3");
    Found_Obj = n;
    Found_Slot = k;
    ++Found_Count;
    Found_Label->setString(std::to_string(Found_Count) + "/10");
    Found_Label->runAction(engine::seq({easedScale(0.2f, 1.1f), easedScale(0.2f, 1.0f)}));
    engine::Sprite* object = Use_Obj[n];
    Show_Particle(object->getPosition());
    object->stopAllActions();  // a hint's pulse gives way to the find

    //   0.0–0.4 s  swell and settle in the picture
    //   0.4–0.6 s  lifted over the panel, it flies to the slot
    //   0.7 s      gone, parked, the slot empties at once
    //   0.8 s      the slot's next object (or the completion); the object shrinks to nothing
    object->runAction(engine::seq({
        easedScale(0.2f, 1.1f),
        easedScale(0.2f, 1.0f),
        call([this, object] { liftOverPanel(object); }),
        engine::spawn({engine::MoveTo::create(0.2f, Panal_Obj[Found_Slot]->getPosition()),
                       engine::ScaleTo::create(0.2f, 1.0f)}),
        engine::DelayTime::create(0.1f),
        engine::Hide::create(),
        engine::Place::create(kParked),
        call([this] { Panal_Obj[Found_Slot]->setOpacity(0); }),
        engine::DelayTime::create(0.1f),
        call([this] { change_panal_item(); }),
        engine::ScaleTo::create(0.0f, 0.0f),
    }));
}

// The picture's point `layerPoint` (a point of this layer) stands over.
engine::Vec2 Hidden_Object::toPictureSpace(engine::Vec2 layerPoint) const {
    const engine::Vec2 at = picture->getPosition();
    return {(layerPoint.x - at.x) / picture->getScaleX(), (layerPoint.y - at.y) / picture->getScaleY()};
}

// A found object leaves the picture for the layer, where it stands just as
// it was seen, to fly over the panel into its slot.
void Hidden_Object::liftOverPanel(engine::Sprite* object) {
    const engine::Vec2 at = picture->getPosition(), p = object->getPosition();
    const engine::RefPtr<engine::Node> keep(object);
    object->removeFromParent();
    object->setPosition(at.x + p.x * picture->getScaleX(), at.y + p.y * picture->getScaleY());
    object->setScale(object->getScaleX() * picture->getScaleX(), object->getScaleY() * picture->getScaleY());
    addChild(keep);
}

void Hidden_Object::Show_Particle(engine::Vec2 point) {
    Shine_Particle->resetSystem();
    Shine_Particle->setPosition(point);
    playEffect("HO_Tool_Complete.mp3");
}

// After find f: f ≤ 5 brings Find_Order[f + 5] into the slot just emptied,
// 6 to 9 leave it empty, and the tenth completes the sub-level.
void Hidden_Object::change_panal_item() {
    const int f = Found_Count;
    if (f <= kSlots) {
        const int next = Find_Order[f + kSlots];
        engine::Sprite* slot = Panal_Obj[Found_Slot];
        slot->setTexture(numberedPicture("HO_Panal_Obj_%d_%d.png", which_hidden_level, next));
        slot->setTag(next);
        slot->runAction(engine::makeFadeIn(0.1f));
        return;
    }
    if (f >= kToFind) completeSubLevel();
}

//   0.0 s   the panel slides away, the celebration, the award's coins fly in
//           (landing 0.3 … 0.9 s), "well done" for 2.48 s, then the cheer for 3.35 s
//   5.83 s  the reward pop-up
void Hidden_Object::completeSubLevel() {
    engine::log("Level Complete");
    Panel_Sprite->runAction(engine::MoveTo::create(0.2f, {layout.W * 0.5f, -500.0f}));
    hint_popup_close();
    Full_Screen_Particle->resetSystem();
    panel->Coin_Add(Game_Progress.awardCoins(progressStore(), How_Many_Coin_Give));
    Transfer_Bg->runAction(engine::seq({
        SoundAction::create("HO_well_done.mp3", 2.48f),
        SoundAction::create("HO_cheer.mp3", 3.35f),
        call([this] { coin_popup_open(); }),
    }));
}

void Hidden_Object::coin_popup_open() {
    Complete_Layer->open();
    Reward_Label->setString(std::to_string(How_Many_Coin_Give));
    scheduleOnce([this](float) { Show_Add(); }, 0.2f, "Show_Add");
}

void Hidden_Object::coin_popup_close() {
    Complete_Layer->close();
}

void Hidden_Object::Show_Add() {
    Vistaplex::showInterstitialAds();
}

// Back to the room that pushed this scene; its coin panel then refreshes it.
void Hidden_Object::Go_To_Next_Scene() {
    engine::Engine::current().popScene();
}

// The buy buttons' places answer with the tap sound even while the pop-up is
// closed (their boxes are taken in the pop-up's own space); while it is open
// its backdrop and buttons take the touches first.
void Hidden_Object::tapAtBuyButtonPlaces() {
    for (int t = 1; t <= kPacks; ++t) {
        if (!Buy_Btn[t]->getBoundingBox().containsPoint(touch_point)) continue;
        playEffect("tapbutton.mp3");
        showHintCount();
        return;
    }
}
