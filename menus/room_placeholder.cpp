/*
 * Shows one centred line of text naming the room and waits for the back key. createScene stores
 * the room number in the layer, and init turns it into the text.
 */
#include "menus/room_placeholder.h"

#include <string>

#include "app/layout.h"
#include "engine/platform/state_writer.h"
#include "engine/render/label.h"
#include "app/screens.h"

namespace {
// Indexed directly by room number, so 2 gives "The kitchen comes later"; the blank entry 0 only
// shifts the rooms to 1 to 5.
const char* const kRoomNames[] = {"", "living room", "kitchen", "bedroom", "dressing room", "study room"};
}

engine::RefPtr<engine::Scene> Room_Placeholder::createScene(int room) {
    auto scene = engine::Scene::create();
    auto layer = engine::makeRefIf(new Room_Placeholder(), [room](Room_Placeholder& screen) {
        // Must come before init, which already reads the number to pick the name.
        screen.room = room;
        return screen.init();
    });
    if (layer) scene->addChild(layer);
    return scene;
}

bool Room_Placeholder::init() {
    if (!Layer::init()) return false;
    const Layout layout = Layout::current();
    const std::string text = std::string("The ") + kRoomNames[room] + " comes later";
    auto label = engine::Label::createWithTTF(text, "HO_arialbd.ttf", 40.0f, {}, engine::HAlign::Center,
                                              engine::VAlign::Center);
    label->setPosition(layout.centre());
    addChild(label);
    setKeyboardEnabled(true);
    return true;
}

void Room_Placeholder::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::Back) return;
    // Keeps a second back press from asking for the scene change twice.
    setKeyboardEnabled(false);
    engine::Engine::get().replaceScene(screens::roomSelect(), 0.5f);
}

void Room_Placeholder::reportState(engine::StateWriter& out) const { out.field("room", room); }
