#include "rooms/decoration_room.h"

#include <cstdio>
#include <string>

#include "app/banner_fit.h"
#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "bridges/sound_action.h"
#include "coins/coin_panal.h"
#include "engine/core/actions.h"
#include "engine/platform/state_writer.h"
#include "engine/render/texture.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "outline_table.h"
#include "rooms/pixel_collision.h"

using engine::RefPtr;

namespace {

constexpr int kTagNone = -1;      // the engine's value for no tag: an item not complete
constexpr int kTagComplete = 10;  // the marker of a complete item

// Each room's coin panel and hit tester, by room number (index 0 unused).
coin_panal** const kCoinPanelOf[] = {nullptr,           &Vel_1_Coin_Panal, &Vel_2_Coin_Panal,
                                     &Vel_3_Coin_Panal, &Vel_4_Coin_Panal, &Vel_5_Coin_Panal};
PixelCollision** const kHitTesterOf[] = {nullptr,      &Pix_Living_Room,   &Pix_Kitchen,
                                         &Pix_BedRoom, &Pix_Dressing_Room, &Pix_Study_Room};

RefPtr<engine::FiniteTimeAction> scaleTo(float seconds, float sx, float sy) {
    return engine::ScaleTo::create(seconds, sx, sy);
}

}  // namespace

Decoration_Room::Decoration_Room(int roomNumber) : room(*findRoomTable(roomNumber)) {}

// A room left with an item paid for and not confirmed (the game closed, or
// its scene replaced) completes it as Done would: the coins were spent. A room
// left finished before its end opened the next room (within 1.2 s of the
// tenth Done) opens it now.
Decoration_Room::~Decoration_Room() {
    settleBeforeLeaving();
    stopRevealSound();
    forgetScenePointers();
}

// The reveal's loop is the room's own: a room that goes before the reveal's
// end (Next within 1.5 s of a pick: the room fades out, then goes) takes it
// along. Only the room's going stops it: a level pushed over the room pauses
// the room and leaves its sounds alone. A loop stopped already (Yes stops
// every effect) is not stopped twice.
void Decoration_Room::stopRevealSound() {
    engine::Audio* audio = engine::Audio::current();
    if (audio && Particle_Sound_Id != 0 && audio->isEffectPlaying(Particle_Sound_Id))
        audio->stopEffect(Particle_Sound_Id);
}

// The room's panel and hit tester are no longer there to point at, unless a
// newer room of the same number (built before this one went) holds the
// pointers already.
void Decoration_Room::forgetScenePointers() {
    coin_panal*& registered = *kCoinPanelOf[room.number];
    if (registered != panel) return;
    registered = nullptr;
    *kHitTesterOf[room.number] = nullptr;
}

void Decoration_Room::settleBeforeLeaving() {
    if (paidItem != 0) completeNewItem(paidItem);
    if (Item_Open_Level[room.number] >= kItemsPerRoom) openNextRoomIfDue();
}

// Rooms 1 to 4 open the next one when they are finished, once.
void Decoration_Room::openNextRoomIfDue() {
    if (room.opensNextRoom) Game_Progress.openRoomAfter(progressStore(), room.number);
}

// --- set-up ---------------------------------------------------------------------------

bool Decoration_Room::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();
    which_level = room.number;
    Thumb_Counter_No = Item_Open_Level[room.number] + 1;
    for (int i = 1; i <= kItemsPerRoom; ++i) Item_Price[i] = room.items[i - 1].price;
    addCoinPanel();
    if (room.backgroundStep == BackgroundStep::BeforeItems) Bg_Sprite = addRoomBackground();
    if (room.hiddenTapGuard) {
        Bg_Sprite = addBackground(*this, layout, "Vel_1_Bg_Up.png");
        Bg_Sprite->setVisible(false);
    }
    for (int i = 1; i <= kItemsPerRoom; ++i) {
        const RoomItem& item = room.items[i - 1];
        Item_Pos[i] = layout.place(item.at);
        Item_Z[i] = item.z;
    }
    addItems();
    if (room.firstMarkerAt && Thumb_Counter_No == 1)
        Item_Thumb[1]->setPosition(layout.place(*room.firstMarkerAt));
    offerNextMarker();
    showSavedLooks();
    if (room.backgroundStep == BackgroundStep::AfterItems) Bg_Sprite = addRoomBackground();
    Panel_In_Pos = {layout.W * 0.5f, layout.y(51)};
    addPanel();
    if (room.backgroundStep == BackgroundStep::AfterPanel) Bg_Up_Sprite = addRoomBackground();
    addParticles();
    gatherLooksOnShow();
    hitTester = *kHitTesterOf[room.number] = PixelCollision::getInstance();

    listenForSingleTouch();
    engine::Engine::current().getEventDispatcher().setEnabled(false);
    callOnceAfter(1.5f, &ScreenLayer::Touch_Enable, "Touch_Enable");
    viewScale(this);
    Tap_Count = 1;
    return true;
}

void Decoration_Room::addCoinPanel() {
    auto coins = coin_panal::create();
    addChild(coins, 100);
    panel = *kCoinPanelOf[room.number] = coins.get();
    if (room.coinBoardAt) panel->Coin_Panel_Sprite->setPosition(layout.place(*room.coinBoardAt));
    if (room.opensNextRoom && Item_Open_Level[room.number] == kItemsPerRoom) panel->Enter_Next_Btn();
    if (room.logsCounterAtSetUp) engine::log("Thumb_Counter_No %d", Thumb_Counter_No);
}

// At the window centre, or centred across at the table's height.
engine::Sprite* Decoration_Room::addRoomBackground() {
    const engine::Vec2 place =
        room.backgroundY ? engine::Vec2{layout.W * 0.5f, layout.y(*room.backgroundY)} : layout.centre();
    return addSprite(*this, room.background, place, layout.scale(), room.backgroundZ);
}

void Decoration_Room::addItems() {
    const int r = room.number;
    for (int i = 1; i <= kItemsPerRoom; ++i) {
        engine::Sprite* item = addSprite(*this, numberedPicture("Vel_Use_%d_%d_1.png", r, i), Item_Pos[i],
                                         layout.scale(), room.addsItemsAtZeroFirst ? 0 : Item_Z[i]);
        if (room.addsItemsAtZeroFirst) item->setLocalZOrder(Item_Z[i]);
        item->setVisible(hasDefaultLook(room, i));
        Use_Item[i] = item;

        engine::Sprite* marker =
            addSprite(*this, numberedPicture("Vel_Thumb_%d_%d.png", r, i), Item_Pos[i], {0.0f, 0.0f}, 4);
        Item_Thumb[i] = marker;

        const float h = marker->getContentSize().height;
        Price_Label[i] = addLabel(*marker, std::to_string(Item_Price[i]), 30.0f,
                                  {48.0f, h * 0.5f - 40.0f},  // the marker's own coordinates
                                  {73 / 255.0f, 71 / 255.0f, 65 / 255.0f, 1.0f});
    }
}

// Items before the counter are complete: their markers carry tag 10 and stay
// at scale 0; the counter's own marker grows in half a second after entry.
void Decoration_Room::offerNextMarker() {
    if (Thumb_Counter_No > kItemsPerRoom + 1) Thumb_Counter_No = kItemsPerRoom + 1;
    for (int i = 1; i < Thumb_Counter_No; ++i) Item_Thumb[i]->setTag(kTagComplete);
    if (Thumb_Counter_No > kItemsPerRoom) return;
    Item_Thumb[Thumb_Counter_No]->runAction(engine::seq({
        engine::DelayTime::create(0.5f),
        engine::spawn({engine::ScaleTo::create(0.2f, 1.0f), SoundAction::create("Entry_SFX.mp3", 0.5f)}),
    }));
}

void Decoration_Room::showSavedLooks() {
    const int r = room.number;
    for (int i = 1; i <= kItemsPerRoom; ++i)
        if (hasDefaultLook(room, i)) Use_Item[i]->setTexture(numberedPicture("Vel_Use_%d_%d_0.png", r, i));
    for (int i = 1; i <= kItemsPerRoom; ++i) {
        Game_Progress.reloadItemLook(progressStore(), r, i);
        engine::log("MainTain_Value[%d][%d]=%d", r, i, MainTain_Value[r][i]);
        if (MainTain_Value[r][i] > 0) setItemLook(i, MainTain_Value[r][i]);
    }
}

void Decoration_Room::setItemLook(int i, int v) {
    Use_Item[i]->setVisible(true);
    Use_Item[i]->setTexture(numberedPicture("Vel_Use_%d_%d_%d.png", room.number, i, v));
}

void Decoration_Room::addPanel() {
    // below the screen
    Panel_Sprite = addSprite(*this, "Vel_panel.png", {layout.W * 0.5f, layout.y(-500)}, layout.scale(), 5);
    // in the panel's own coordinates
    constexpr float kVariantX[] = {0, 106.91f, 288.99f, 471.08f};
    for (int v = 1; v <= kVariantsPerItem; ++v)
        Variant_Thumb[v] = addSprite(*Panel_Sprite, numberedPicture("Vel_Thumb_%d_1_%d.png", room.number, v),
                                     {kVariantX[v], 29.0f});
    Done_Btn = addSprite(*Panel_Sprite, "Vel_Done_Btn.png", {583.75f, 89.4f});
}

// Every emitter waits stopped until its moment.
void Decoration_Room::addParticles() {
    auto add = [this](const char* file, engine::Vec2 place, int z) {
        return ::addParticles(*this, layout, file, place, z, Emission::Stopped);
    };
    Finish_Particle = add("HO_Full_Screen_1.plist", {512, 384}, 40);
    Shine_Particle = add("Vel_star_shine.plist", kParkedFar, 400);
    if (room.secondShineItem != 0) Shine_Particle_2 = add("Vel_star_shine.plist", kParkedFar, 400);
    Use_Particle[1] = add("Vel_Use_Particle.plist", {512, 384}, 40);
    Use_Particle[2] = add("Vel_Use_Particle.plist", {512, 384}, 40);
}

// The background and the items in the looks on show are large pictures of
// their own, drawn one after another: on one sheet they need no texture change
// between them. A look picked later comes in a texture of its own.
void Decoration_Room::gatherLooksOnShow() {
    engine::TextureCache* cache = engine::TextureCache::current();
    if (!cache) return;
    std::vector<const engine::Texture*> shown;
    const auto add = [&shown](const engine::Sprite* sprite) {
        if (sprite && sprite->isVisible() && sprite->getTexture())
            shown.push_back(sprite->getTexture().get());
    };
    add(Bg_Sprite);
    add(Bg_Up_Sprite);
    for (int i = 1; i <= kItemsPerRoom; ++i) add(Use_Item[i]);
    cache->gatherOntoOneSheet(shown);
}

// --- touches --------------------------------------------------------------------------

bool Decoration_Room::isGuardFree() const {
    return ::isGuardFree(Bg_Sprite);
}

// The panel is below the screen while closed, so its pictures and Done can only
// be hit while it is in, and the markers and items only while it is out.
bool Decoration_Room::onTouchBegan(engine::Touch* touch) {
    Panel_Touch_Point = Panel_Sprite->convertToNodeSpace(touch->getLocation());
    touch_point = toLayerSpace(touch);
    panelAimed =
        aimedButton({Variant_Thumb[1], Variant_Thumb[2], Variant_Thumb[3], Done_Btn}, Panel_Touch_Point);
    bool handled = false;
    for (int i = 1; i <= kItemsPerRoom && !handled; ++i) handled = pickedVariant(i) || boughtItem(i);
    redecoratedItem();
    if (panelAimed == Done_Btn && ::isGuardFree(Done_Btn)) Done();
    return true;
}

void Decoration_Room::onTouchEnded(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    ++Tap_Count;
}

bool Decoration_Room::pickedVariant(int v) {
    if (v > kVariantsPerItem) return false;
    const engine::Sprite* variant = Variant_Thumb[v];
    if (panelAimed != variant || !::isGuardFree(variant)) return false;
    if (room.guardsVariantPicks && !isGuardFree()) return false;
    variantPick(v);
    return true;
}

bool Decoration_Room::boughtItem(int i) {
    const engine::Sprite* marker = Item_Thumb[i];
    if (!marker->getBoundingBox().containsPoint(touch_point) || !isGuardFree() || !marker->isVisible() ||
        marker->getTag() != kTagNone || Panel_Open)
        return false;
    purchaseTap(i);
    return true;
}

// The items are tested from the top one down, each against its drawn pixels;
// the cheap conditions first, so only an item that could answer is drawn.
bool Decoration_Room::redecoratedItem() {
    if (Panel_Open || !isGuardFree()) return false;
    for (int i = kItemsPerRoom; i >= 1; --i) {
        if (Item_Thumb[i]->getTag() != kTagComplete) continue;
        if (!hitTester->collidesWithPoint(Use_Item[i], touch_point)) continue;
        redecorationTap(i);
        return true;
    }
    return false;
}

// --- buying -----------------------------------------------------------------------------

void Decoration_Room::purchaseTap(int i) {
    playEffect("tapbutton.mp3");
    Current_Item = i;
    occupyGuard(Bg_Sprite, 2.0f);
    Item_Thumb[i]->runAction(engine::seq({
        engine::ease(engine::ScaleTo::create(0.1f, 1.1f * layout.sx, 1.1f * layout.sy),
                     engine::Easing::BackOut),
        engine::ease(engine::ScaleTo::create(0.1f, layout.sx, layout.sy), engine::Easing::BackOut),
        call([this] { Check_Coin_And_Open_Panal(); }),
    }));
    engine::Audio::current()->stopEffect(Particle_Sound_Id);
    Use_Particle[1]->stopAllActions();
    Use_Particle[2]->stopAllActions();
}

void Decoration_Room::logNoCoin(NoCoinLog when) const {
    if (room.noCoinLog == when) engine::log("No Coin");
}

// Coins of an earlier payment still flying count as spent already.
void Decoration_Room::Check_Coin_And_Open_Panal() {
    const int k = Current_Item;
    if (k == 0) return;
    if (!Coin_Ledger.canSpend(Item_Price[k])) {
        logNoCoin(NoCoinLog::BeforePopup);
        engine::Audio::current()->stopEffect(Particle_Sound_Id);
        panel->coin_popup_open();
        logNoCoin(NoCoinLog::AfterPopup);
        return;
    }
    engine::log("You Have Enough Coin");
    payForCurrentItem();
}

// Back from a hidden-object level: the purchase that opened the pop-up goes
// through by itself if the balance now covers it; only the offered item can
// be paid for, and only once.
void Decoration_Room::Change_Coin_Vaule() {
    panel->Set_Coin_Value();
    const int k = Current_Item;
    if (k < 1 || k > kItemsPerRoom || k != Thumb_Counter_No || paidItem != 0) return;
    if (!Coin_Ledger.canSpend(Item_Price[k])) return;
    payForCurrentItem();
}

// The payment and the item are one decision of the progress model, saved
// together (with the next room for the tenth item); Done, and the celebration
// after the tenth, then show and log what is stored already.
void Decoration_Room::payForCurrentItem() {
    const int k = Current_Item;
    const ItemPurchase purchase = {.room = room.number,
                                   .item = k,
                                   .count = Thumb_Counter_No,
                                   .price = Item_Price[k],
                                   .hasDefaultLook = hasDefaultLook(room, k),
                                   .opensNextRoom = room.opensNextRoom};
    const CoinLedger::Operation payment = Game_Progress.buyItem(progressStore(), purchase);
    if (!payment) return;
    panel->Coin_Reduce(Item_Thumb[k]->getPosition(), payment);
    paidItem = k;
    panal_enter(1.0f, Panel_In_Pos);
    Item_Thumb[k]->runAction(engine::seq({engine::DelayTime::create(1.0f), engine::Hide::create()}));
}

// --- the panel ----------------------------------------------------------------------------

void Decoration_Room::panal_enter(float delay, engine::Vec2 target) {
    if (room.panelStopsItsActions) Panel_Sprite->stopAllActions();
    Panel_Open = true;
    Panel_Sprite->runAction(engine::seq({
        engine::DelayTime::create(delay),
        engine::spawn({engine::MoveTo::create(0.2f, target), SoundAction::create("Entry_SFX.mp3", 0.26f)}),
    }));
    for (int v = 1; v <= kVariantsPerItem; ++v) {
        Variant_Thumb[v]->stopAllActions();
        Variant_Thumb[v]->setScale(1.0f);
        Variant_Thumb[v]->setTexture(numberedPicture("Vel_Thumb_%d_%d_%d.png", room.number, Current_Item, v));
    }
}

void Decoration_Room::panal_exit() {
    if (room.panelStopsItsActions) Panel_Sprite->stopAllActions();
    Panel_Open = false;
    Panel_Sprite->runAction(engine::spawn(
        {engine::MoveBy::create(0.2f, {0, -500}), SoundAction::create("Entry_SFX.mp3", 0.26f)}));
}

void Decoration_Room::variantPick(int v) {
    const int k = Current_Item;
    if (room.guardsVariantPicks) occupyGuard(Bg_Sprite, 1.0f);
    for (int t = 1; t <= kVariantsPerItem; ++t) {
        Variant_Thumb[t]->stopAllActions();
        Variant_Thumb[t]->setScale(1.0f);
    }
    playEffect("tapbutton.mp3");
    Chosen_Variant = v;
    show_particle();
    // The picked picture pulses until the next pick or the panel's next opening.
    Variant_Thumb[v]->runAction(engine::RepeatForever::create(engine::seq({
        engine::ScaleTo::create(0.2f, 1.1f),
        engine::ScaleTo::create(0.2f, 1.0f),
    })));
    if (k < 1 || k > kItemsPerRoom) return;
    Use_Item[k]->setVisible(true);
    Use_Item[k]->runAction(engine::seq({scaleTo(0.1f, 1.0f, 1.1f), scaleTo(0.1f, 1.0f, 1.0f)}));
    saveVariant(k, v);
}

void Decoration_Room::saveVariant(int k, int v) {
    const int r = room.number;
    Use_Item[k]->setTexture(numberedPicture("Vel_Use_%d_%d_%d.png", r, k, v));
    Game_Progress.chooseLook(progressStore(), r, k, v);
    engine::log("MainTain_Value[%d][%d]=%d", r, k, MainTain_Value[r][k]);
}

void Decoration_Room::redecorationTap(int i) {
    playEffect("tapbutton.mp3");
    engine::log("p is %d", Tap_Count);
    Current_Item = i;
    ++Tap_Count;
    occupyGuard(Bg_Sprite, 1.0f);
    Use_Item[i]->runAction(engine::seq({
        engine::ease(engine::ScaleTo::create(0.1f, 1.1f * layout.sx, 1.1f * layout.sy),
                     engine::Easing::BackOut),
        engine::ease(engine::ScaleTo::create(0.1f, layout.sx, layout.sy), engine::Easing::BackOut),
        call([this] { panal_enter(0.3f, Panel_In_Pos); }),
        engine::DelayTime::create(1.0f),
    }));
}

// --- Done and the end of the room ------------------------------------------------------------

void Decoration_Room::Done() {
    const int k = Current_Item;
    if (k < 1 || k > kItemsPerRoom) return;
    const bool newItem = Item_Thumb[k]->getTag() == kTagNone;
    if (newItem) completeNewItem(k);
    playEffect("tapbutton.mp3");
    if (!newItem) {
        Done_Btn->runAction(engine::seq({
            engine::ScaleTo::create(0.1f, 1.1f),
            engine::ScaleTo::create(0.1f, 1.0f),
            call([this] { panal_exit(); }),
        }));
        return;
    }
    Item_Thumb[k]->setTag(kTagComplete);
    Done_Btn->runAction(engine::seq({
        engine::ScaleTo::create(0.1f, 1.1f),
        engine::ScaleTo::create(0.1f, 1.0f),
        call([this] { panal_exit(); }),
        engine::DelayTime::create(1.0f),
        call([this] { Show_Decoration_Thumb(++Thumb_Counter_No); }),
    }));
}

// A new item that has no default look and no variant yet would stay complete,
// invisible and untappable: it shows variant 1.
bool Decoration_Room::needsFirstVariant(int k) const {
    return !hasDefaultLook(room, k) && MainTain_Value[room.number][k] == 0;
}

void Decoration_Room::completeNewItem(int k) {
    const int r = room.number;
    if (needsFirstVariant(k)) {
        Use_Item[k]->setVisible(true);
        saveVariant(k, 1);
    }
    Game_Progress.completeItems(progressStore(), r, Thumb_Counter_No);
    if (room.doneLogsValueOnly)
        engine::log("Item_Open_Level[which_level]=%d", Item_Open_Level[r]);
    else
        engine::log("Item_Open_Level[%d]=%d", r, Item_Open_Level[r]);
    paidItem = 0;
}

void Decoration_Room::Show_Decoration_Thumb(std::int32_t n) {
    if (room.logsCounterOnShow) engine::log("Thumb_Counter_No=%d", Thumb_Counter_No);
    if (n <= kItemsPerRoom) {
        Item_Thumb[n]->runAction(
            engine::seq({engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)}));
        return;
    }
    finishRoom();
}

void Decoration_Room::finishRoom() {
    Finish_Particle->resetSystem();
    playEffect("HO_Full_Screen.mp3");
    if (!room.opensNextRoom) return;
    openNextRoomIfDue();
    panel->Enter_Next_Btn();
}

// --- reveal effects -----------------------------------------------------------------------------

// At most one reveal runs: a new one takes the emitters back to their start,
// restarts the sound, and the earlier shine never comes.
void Decoration_Room::show_particle() {
    Move_Time = 0.5f;
    engine::Audio* audio = engine::Audio::current();
    audio->stopEffect(Particle_Sound_Id);
    Use_Particle[1]->stopAllActions();
    Use_Particle[2]->stopAllActions();
    const ItemOutline* outline = findItemOutline(room.number, Current_Item);
    if (!outline) return;
    for (int p = 0; p < 4; ++p) {
        Path_A[p] = layout.place(outline->a[p].x, outline->a[p].y);
        Path_B[p] = layout.place(outline->b[p].x, outline->b[p].y);
    }
    Particle_Sound_Id = audio->playEffect("Vel_Particle.mp3", true, 1.0f, 0.0f, 1.0f);

    //   0.0–1.5 s  both emitters trace the outline, 0.5 s a leg, the sound loops
    //   1.5 s      both stop, the sound stops;  1.8 s  the shine
    engine::ParticleSystem* first = Use_Particle[1];
    first->setPosition(Path_A[0]);
    first->runAction(engine::seq({
        call([first] { first->resetSystem(); }),
        engine::MoveTo::create(Move_Time, Path_A[1]),
        engine::MoveTo::create(Move_Time, Path_A[2]),
        engine::MoveTo::create(Move_Time, Path_A[3]),
        call([this, first] {
            first->stopSystem();
            engine::Audio::current()->stopEffect(Particle_Sound_Id);
        }),
        engine::DelayTime::create(0.3f),
        call([this] { show_shine_particle(); }),
    }));
    engine::ParticleSystem* second = Use_Particle[2];
    second->setPosition(Path_B[0]);
    second->runAction(engine::seq({
        call([second] { second->resetSystem(); }),
        engine::MoveTo::create(Move_Time, Path_B[1]),
        engine::MoveTo::create(Move_Time, Path_B[2]),
        engine::MoveTo::create(Move_Time, Path_B[3]),
        call([second] { second->stopSystem(); }),
    }));
}

void Decoration_Room::show_shine_particle() {
    Shine_Particle->resetSystem();
    playEffect("HO_Full_Screen.mp3");
    if (Current_Item < 1 || Current_Item > kItemsPerRoom) return;
    const ShineSpot& shine = room.items[Current_Item - 1].shine;
    Shine_Particle->setPosVar({static_cast<float>(shine.varianceX), static_cast<float>(shine.varianceY)});
    Shine_Particle->setPosition(layout.place(shine.at.x, shine.at.y));
    if (Current_Item != room.secondShineItem || !Shine_Particle_2) return;
    Shine_Particle_2->resetSystem();
    Shine_Particle_2->setPosVar(
        {static_cast<float>(room.secondShine.varianceX), static_cast<float>(room.secondShine.varianceY)});
    Shine_Particle_2->setPosition(layout.place(room.secondShine.at.x, room.secondShine.at.y));
}

// --- harness state ------------------------------------------------------------------------------

void Decoration_Room::reportState(engine::StateWriter& out) const {
    const int r = room.number;
    out.field("room", r);
    out.field("next_item", Thumb_Counter_No);
    out.field("current_item", Current_Item);
    out.field("panel_open", Panel_Open);
    for (int i = 1; i <= kItemsPerRoom; ++i) {
        const engine::Sprite* marker = Item_Thumb[i];
        char scale[32];
        std::snprintf(scale, sizeof scale, " %.2f", marker->isVisible() ? marker->getScale() : 0.0f);
        out.field("thumb" + std::to_string(i),
                  positionText(marker) + " " + std::to_string(marker->getTag()) + scale);
        out.field("item" + std::to_string(i), positionText(Use_Item[i]) + " " +
                                                  std::to_string(MainTain_Value[r][i]) +
                                                  (Use_Item[i]->isVisible() ? " 1" : " 0"));
    }
    for (int v = 1; v <= kVariantsPerItem; ++v)
        positionField(out, "variant" + std::to_string(v), Variant_Thumb[v]);
    positionField(out, "done_btn", Done_Btn);
    out.field("shine", engine::StateWriter::formatPosition(Shine_Particle->getPosition()));
    if (Shine_Particle_2)
        out.field("shine2", engine::StateWriter::formatPosition(Shine_Particle_2->getPosition()));
    panel->reportState(out);
}
