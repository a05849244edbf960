#pragma once
// The room-select screen: five room buttons with their progress "k/10", a
// dark overlay and a lock on the rooms not yet open, and a home button.
//
//   0.0–1.5 s  no touch and no key anywhere (event dispatch off)
//   0.0–1.0 s  the heading bounces in; room k pops in at k × 0.2 s
//   1.5 s      touches and the back key switch on
//   2.0–2.5 s  the home button slides in from the left (busy, so not pressable)

#include "app/layout.h"
#include "app/screen_layer.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"

class level_screen : public ScreenLayer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init() override;

    /// Opens the room numbered which_level; any other number does nothing.
    void Change_Scene();
    /// Back to the main screen.
    void Replace_Screen();
    void onKeyReleased(int keyCode) override;
    void reportState(engine::StateWriter& out) const override;

protected:
    bool onTouchBegan(engine::Touch* touch) override;

private:
    static constexpr int kRooms = 5;

    void addHeader();
    void addRoomButton(int room);
    void unlockOpenRooms();
    void addHomeButton();
    /// The first room whose button holds touch_point, 0 for none.
    int roomUnderTouch() const;
    void onRoomTapped(int room);

    Layout layout;
    engine::Sprite* Bg_Sprite = nullptr;  // the room buttons' tap guard
    engine::Sprite* Room_Btn[kRooms + 1] = {};
    engine::Sprite* Room_Dark[kRooms + 1] = {};
    engine::Sprite* Header_Sprite = nullptr;
    engine::Sprite* Room_Lock[kRooms + 1] = {};  // visible = the room is locked
    engine::Sprite* Home_Btn = nullptr;          // its own guard
    engine::Label* Room_Label[kRooms + 1] = {};
    engine::Vec2 Room_Pos[kRooms + 1] = {};
    engine::ParticleSystem* Burst_Particle = nullptr;
};
