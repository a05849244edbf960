#pragma once
// A decoration room: a room picture with ten items bought one after another
// for coins, each shown in one of three variants picked on a panel that slides
// up from below, and changed later for free. The five rooms are this class
// with one table each (rooms/room_table.h); it rebuilds itself from the saved
// progress on every entry and saves each step the moment it happens.
//
// Buying item n (its price marker stands at its place):
//   0.0 s      tap on the marker: guard busy 2.0 s, the marker pops (0.2 s)
//   0.2 s      enough coins: they fly to the marker (one lands every 0.15 s
//              from 0.5 s); else the coin panel's not-enough-coins pop-up
//   1.2 s      the marker hides; the panel slides in (0.2 s)
// Each variant tap shows the item in it, saves it, and runs the reveal: two
// emitters trace the item's outline for 1.5 s, a shine bursts at 1.8 s.
// The payment saves the item as owned; Done confirms it and slides the panel out; 1.2 s after the
// tap the next marker pops in, or, after the tenth, the room celebrates and
// (rooms 1 to 4) the next room opens and Next comes in.

#include <cstdint>

#include "app/layout.h"
#include "app/screen_kit.h"
#include "app/screen_layer.h"
#include "coins/coin_panel_host.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "room_table.h"

class coin_panal;
class PixelCollision;

class Decoration_Room : public ScreenLayer, public CoinPanelHost {
public:
    ~Decoration_Room() override;
    bool init() override;

    void Check_Coin_And_Open_Panal();
    void Change_Coin_Vaule() override;
    void panal_enter(float delay, engine::Vec2 target);
    void panal_exit();
    void Show_Decoration_Thumb(std::int32_t n);
    void show_particle();
    void show_shine_particle();
    /// The back key is the coin panel's.
    void onKeyReleased(int) override {}

    int hostRoom() const override { return room.number; }
    void settleBeforeLeaving() override;
    void reportState(engine::StateWriter& out) const override;

protected:
    explicit Decoration_Room(int roomNumber);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // set-up
    void addCoinPanel();
    void forgetScenePointers();
    void stopRevealSound();
    engine::Sprite* addRoomBackground();
    void addItems();
    void offerNextMarker();
    void showSavedLooks();
    void addPanel();
    void addParticles();
    void gatherLooksOnShow();
    // play
    bool pickedVariant(int v);
    bool boughtItem(int i);
    bool redecoratedItem();
    void purchaseTap(int i);
    void payForCurrentItem();
    void variantPick(int v);
    void redecorationTap(int i);
    void Done();
    void completeNewItem(int k);
    bool needsFirstVariant(int k) const;
    void saveVariant(int k, int v);
    void finishRoom();
    void openNextRoomIfDue();
    void logNoCoin(NoCoinLog when) const;
    bool isGuardFree() const;
    void setItemLook(int i, int v);

    const RoomTable& room;
    Layout layout;
    coin_panal* panel = nullptr;
    PixelCollision* hitTester = nullptr;

    engine::Sprite* Bg_Sprite = nullptr;  // also the tap guard
    engine::Sprite* Bg_Up_Sprite = nullptr;
    engine::Sprite* Use_Item[kItemsPerRoom + 1] = {};
    engine::Sprite* Item_Thumb[kItemsPerRoom + 1] = {};
    engine::Label* Price_Label[kItemsPerRoom + 1] = {};
    engine::Sprite* Panel_Sprite = nullptr;
    engine::Sprite* Variant_Thumb[kVariantsPerItem + 1] = {};
    engine::Sprite* Done_Btn = nullptr;
    std::int32_t Item_Price[kItemsPerRoom + 1] = {};
    std::int32_t Item_Z[kItemsPerRoom + 1] = {};
    engine::Vec2 Item_Pos[kItemsPerRoom + 1] = {};
    std::int32_t Thumb_Counter_No = 0;
    std::int32_t Current_Item = 0;
    std::int32_t Chosen_Variant = 0;
    bool Panel_Open = false;
    std::int32_t Tap_Count = 0;
    float Move_Time = 0.5f;
    std::uint32_t Particle_Sound_Id = 0;
    engine::Vec2 Panel_Touch_Point;
    /// Which of the panel's pictures (the three looks, Done) the touch under way meets.
    const engine::Node* panelAimed = nullptr;
    engine::Vec2 Panel_In_Pos;
    engine::Vec2 Path_A[4] = {}, Path_B[4] = {};
    engine::ParticleSystem* Use_Particle[3] = {};
    engine::ParticleSystem* Finish_Particle = nullptr;
    engine::ParticleSystem* Shine_Particle = nullptr;
    engine::ParticleSystem* Shine_Particle_2 = nullptr;

    /// The item paid for (and so stored as owned) and not yet confirmed with
    /// Done (0: none); leaving the room confirms it as Done would.
    int paidItem = 0;
};
