#include "menus/level_screen.h"

#include <cstdio>

#include "app/banner_fit.h"
#include "app/screens.h"
#include "app/game_state.h"
#include "app/screen_animations.h"
#include "bridges/sound_action.h"
#include "engine/platform/state_writer.h"
#include "engine/services/message_box.h"
#include "menus/menu_pieces.h"

using engine::RefPtr;

namespace {

struct DesignPoint {
    double x, y;
};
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

RefPtr<engine::Scene> level_screen::createScene() { return createScreenScene<level_screen>(); }

bool level_screen::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();

    Bg_Sprite = addBackground(*this, layout, "LS_Bg.png");
    addHeader();
    for (int k = 1; k <= kRooms; ++k) Room_Pos[k] = layout.place(kRoomButtonAt[k].x, kRoomButtonAt[k].y);
    for (int k = 1; k <= kRooms; ++k) addRoomButton(k);
    unlockOpenRooms();
    addHomeButton();
    Burst_Particle = addParkedBurst(*this, layout);

    listenForSingleTouch();
    engine::Engine::current().getEventDispatcher().setEnabled(false);
    callOnceAfter(1.5f, &ScreenLayer::EnabledKeyBack, "EnabledKeyBack");
    callOnceAfter(1.5f, &ScreenLayer::Touch_Enable, "Touch_Enable");
    viewScale(this);
    return true;
}

void level_screen::addHeader() {
    auto header = engine::Sprite::create("HO_LS_Text.png");
    header->setPosition(layout.place(566.99, 1500));  // above the top edge
    header->setScale(layout.sx, layout.sy);
    addChild(header);
    header->runAction(engine::seq({
        engine::ease(engine::MoveTo::create(1.0f, layout.place(566.99, 720)), engine::Easing::BounceIn),
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::ScaleTo::create(0.3f, 1.0f),
    }));
    Header_Sprite = header.get();
}

void level_screen::addRoomButton(int k) {
    char picture[32];
    std::snprintf(picture, sizeof picture, "HO_LS_Level_%d.png", k);
    auto button = engine::Sprite::create(picture);
    button->setPosition(Room_Pos[k]);
    button->setScale(0.0f);
    addChild(button);
    button->runAction(engine::seq({
        engine::DelayTime::create(static_cast<float>(k * 0.2)),
        entranceGrow(0.3f, false),
    }));
    const engine::Size size = button->getContentSize();
    const engine::Vec2 middle{size.width * 0.5f, size.height * 0.5f};

    auto dark = engine::Sprite::create("HO_LS_Dark.png");
    dark->setPosition(middle);
    button->addChild(dark);

    auto lock = engine::Sprite::create("Vel_LS_lock.png");
    lock->setPosition(middle);
    button->addChild(lock);

    auto label = engine::Label::createWithTTF("0/10", "HO_arialbd.ttf", 25.0f, {}, engine::HAlign::Left,
                                              engine::VAlign::Top);
    label->setPosition(159.8f, 75.0f);  // the button's own coordinates, not scaled
    label->setTextColor(kLabelColour);
    button->addChild(label);

    // Cut down in memory only; the store keeps what it holds.
    if (Item_Open_Level[k] >= 10) Item_Open_Level[k] = 10;
    label->setString(progressText(Item_Open_Level[k]));

    Room_Btn[k] = button.get();
    Room_Dark[k] = dark.get();
    Room_Lock[k] = lock.get();
    Room_Label[k] = label.get();
}

void level_screen::unlockOpenRooms() {
    if (Open_Level_No >= kRooms) Open_Level_No = kRooms;  // in memory only
    for (int k = 1; k <= Open_Level_No; ++k) {
        Room_Dark[k]->setVisible(false);
        Room_Lock[k]->setVisible(false);
    }
}

void level_screen::addHomeButton() {
    auto home = engine::Sprite::create("Vel_Home.png");
    home->setPosition(layout.place(-300, 710));  // left of the frame
    home->setScale(layout.sx, layout.sy);
    addChild(home);
    home->runAction(engine::seq({
        engine::DelayTime::create(2.0f),
        engine::ease(engine::MoveTo::create(0.5f, layout.place(51, 710)), engine::Easing::BackOut),
    }));
    Home_Btn = home.get();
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
    if (auto room = screens::room(which_level)) engine::Engine::current().replaceScene(room, 0.5f);
}

void level_screen::Replace_Screen() { engine::Engine::current().replaceScene(screens::mainScreen(), 0.5f); }

void level_screen::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::Back) return;
    setKeyboardEnabled(false);
    Replace_Screen();
}

void level_screen::reportState(engine::StateWriter& out) const {
    for (int k = 1; k <= kRooms; ++k) {
        const std::string at = engine::StateWriter::formatPosition(designCentre(Room_Btn[k]));
        out.field("room" + std::to_string(k), at + (Room_Lock[k]->isVisible() ? " 1" : " 0"));
    }
    out.field("home_btn", engine::StateWriter::formatPosition(designCentre(Home_Btn)));
}
