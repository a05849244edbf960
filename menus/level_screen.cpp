/*
 * Builds the room-select screen and leads from it to a room or the main screen. Set-up hangs a
 * dark cover, a lock and a progress label on each room's button, then hides the first two for
 * rooms already open; from then on the lock's visibility decides whether a tap may enter. A touch
 * passes the guard and the hit test to onRoomTapped, which stores the choice in which_level, and
 * the press animation's callback reads it back to replace the scene.
 */
#include "menus/level_screen.h"

#include <cstdio>

#include "app/banner_fit.h"
#include "app/game_state.h"
#include "app/screen_animations.h"
#include "app/screen_kit.h"
#include "app/screens.h"
#include "bridges/sound_action.h"
#include "engine/platform/state_writer.h"
#include "engine/services/message_box.h"

using engine::RefPtr;

namespace {

// Room k's button, in design units (index 0 unused).
constexpr DesignPoint kRoomButtonAt[] = {
    {0, 0}, {179.38, 518.4}, {180.28, 134.4}, {520.11, 321.6}, {856.34, 520.8}, {855.44, 134.4},
};

constexpr engine::Color4F kLabelColour{135 / 255.0f, 50 / 255.0f, 19 / 255.0f, 1.0f};

std::string progressText(int items) {
    char text[24];
    std::snprintf(text, sizeof text, "%d/10", items);
    return text;
}

}  // namespace

RefPtr<engine::Scene> level_screen::createScene() {
    return createScreenScene<level_screen>();
}

bool level_screen::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();

    Bg_Sprite = addBackground(*this, layout, "LS_Bg.png");
    addHeader();
    for (int k = 1; k <= kRooms; ++k) Room_Pos[k] = layout.place(kRoomButtonAt[k]);
    for (int k = 1; k <= kRooms; ++k) addRoomButton(k);
    // Has to follow the button loop, since it hides sprites that addRoomButton creates.
    unlockOpenRooms();
    addHomeButton();
    // The tap burst waits far away, emitting nothing until a room is tapped.
    Burst_Particle = addParticles(*this, layout, "LS_Particle.plist", kParkedFar, 40, Emission::Stopped);

    listenForSingleTouch();
    // The dispatcher is the engine's, not this layer's, so it stays off after init and has to be
    // turned on again. Waiting 1.5 s leaves room 5, which starts at 1.0 s, its 0.3 s to grow.
    engine::Engine::current().getEventDispatcher().setEnabled(false);
    callOnceAfter(1.5f, &ScreenLayer::EnabledKeyBack, "EnabledKeyBack");
    callOnceAfter(1.5f, &ScreenLayer::Touch_Enable, "Touch_Enable");
    viewScale(this);
    return true;
}

void level_screen::addHeader() {
    // above the top edge
    engine::Sprite* header = addSprite(*this, "HO_LS_Text.png", layout.place(566.99, 1500), layout.scale());
    header->runAction(engine::seq({
        engine::ease(engine::MoveTo::create(1.0f, layout.place(566.99, 720)), engine::Easing::BounceIn),
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::ScaleTo::create(0.3f, 1.0f),
    }));
    Header_Sprite = header;
}

void level_screen::addRoomButton(int k) {
    // Created at scale 0, so nothing shows until its turn: room k starts to grow at k × 0.2 s,
    // room 1 at 0.2 s and room 3 at 0.6 s. The cover, lock and label are its children and grow
    // with it.
    engine::Sprite* button =
        addSprite(*this, numberedPicture("HO_LS_Level_%d.png", k), Room_Pos[k], {0.0f, 0.0f});
    button->runAction(engine::seq({
        engine::DelayTime::create(static_cast<float>(k * 0.2)),
        entranceGrow(0.3f, false),
    }));
    const engine::Size size = button->getContentSize();
    const engine::Vec2 middle{size.width * 0.5f, size.height * 0.5f};

    engine::Sprite* dark = addSprite(*button, "HO_LS_Dark.png", middle);
    engine::Sprite* lock = addSprite(*button, "Vel_LS_lock.png", middle);
    // the button's own coordinates, not scaled
    engine::Label* label = addLabel(*button, "0/10", 25.0f, {159.8f, 75.0f}, kLabelColour);

    // Cut down in memory only; the store keeps what it holds.
    if (Item_Open_Level[k] >= 10) Item_Open_Level[k] = 10;
    label->setString(progressText(Item_Open_Level[k]));

    Room_Btn[k] = button;
    Room_Dark[k] = dark;
    Room_Lock[k] = lock;
    Room_Label[k] = label;
}

void level_screen::unlockOpenRooms() {
    if (Open_Level_No >= kRooms) Open_Level_No = kRooms;  // in memory only
    // With Open_Level_No at 3, rooms 1 to 3 lose cover and lock and the later ones keep both; at 0
    // or below the loop does not run and every room stays locked.
    for (int k = 1; k <= Open_Level_No; ++k) {
        Room_Dark[k]->setVisible(false);
        Room_Lock[k]->setVisible(false);
    }
}

void level_screen::addHomeButton() {
    // left of the frame
    engine::Sprite* home = addSprite(*this, "Vel_Home.png", layout.place(-300, 710), layout.scale());
    home->runAction(engine::seq({
        engine::DelayTime::create(2.0f),
        engine::ease(engine::MoveTo::create(0.5f, layout.place(51, 710)), engine::Easing::BackOut),
    }));
    Home_Btn = home;
}

bool level_screen::onTouchBegan(engine::Touch* touch) {
    touch_point = toLayerSpace(touch);
    if (Home_Btn->getBoundingBox().containsPoint(touch_point) && isGuardFree(Home_Btn)) {
        playEffect("tapbutton.mp3");
        Home_Btn->runAction(pressAnimation(layout, [this] { Replace_Screen(); }));
    }
    if (const int room = roomUnderTouch(); room != 0) onRoomTapped(room);
    return true;
}

// The room hit by the last touch, or 0 both when no button is hit and while the rooms' guard is
// busy; where boxes overlap the lower number wins.
int level_screen::roomUnderTouch() const {
    if (!isGuardFree(Bg_Sprite)) return 0;
    for (int k = 1; k <= kRooms; ++k) {
        if (Room_Btn[k]->getBoundingBox().containsPoint(touch_point)) return k;
    }
    return 0;
}

// Locked rooms take the tap too: sound, which_level and the guard, then the lock message.
void level_screen::onRoomTapped(int k) {
    playEffect("tapbutton.mp3");
    which_level = k;
    // For the next second roomUnderTouch returns 0, so another tap cannot change which_level while
    // this one's press animation is on its way to Change_Scene.
    occupyGuard(Bg_Sprite, 1.0f);
    if (Room_Lock[k]->isVisible()) {
        Room_Btn[k]->runAction(popPressAnimation(layout));
        engine::showMessageBox("Level is Lock", "Lock");
        return;
    }
    Burst_Particle->resetSystem();
    Burst_Particle->setPosition(Room_Btn[k]->getPosition());
    Room_Btn[k]->runAction(popPressAnimation(layout, [this] { Change_Scene(); }));
}

void level_screen::Change_Scene() {
    // When no scene comes back for which_level, this screen simply stays.
    if (auto room = screens::room(which_level)) engine::Engine::current().replaceScene(room, 0.5f);
}

void level_screen::Replace_Screen() {
    engine::Engine::current().replaceScene(screens::mainScreen(), 0.5f);
}

void level_screen::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::Back) return;
    // Switched off first, so a second release of Back cannot ask for another replacement.
    setKeyboardEnabled(false);
    Replace_Screen();
}

void level_screen::reportState(engine::StateWriter& out) const {
    for (int k = 1; k <= kRooms; ++k) {
        // Each room's field is its position followed by 1 when locked or 0 when open.
        out.field("room" + std::to_string(k),
                  positionText(Room_Btn[k]) + (Room_Lock[k]->isVisible() ? " 1" : " 0"));
    }
    positionField(out, "home_btn", Home_Btn);
}
