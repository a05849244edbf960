#include "program/screen_table.h"

#include <string>

#include "app/game_state.h"
#include "app/screens.h"
#include "engine/render/screen_wait.h"
#include "hidden_object/hidden_object.h"
#include "menus/level_screen.h"
#include "menus/loading_ad.h"
#include "menus/main_screen.h"
#include "progress/level_progression.h"
#include "rooms/vel_rooms.h"

namespace {

// Each screen by the key its files go by (see engine/services/screen_files.h):
// built at once when they are there, else after a wait of its own.
engine::RefPtr<engine::Scene> whenReady(const std::string& key, engine::RefPtr<engine::Scene> (*make)()) {
    return engine::makeSceneWhenFilesReady(key, make);
}

engine::RefPtr<engine::Scene> roomScene(int room) {
    switch (room) {
        case 1:
            return Vel_Living_Room::createScene();
        case 2:
            return Vel_Kitchen::createScene();
        case 3:
            return Vel_BedRoom::createScene();
        case 4:
            return Vel_Dressing_Room::createScene();
        case 5:
            return Vel_Study_Room::createScene();
        default:
            return nullptr;
    }
}

engine::RefPtr<engine::Scene> mainScreen() {
    return whenReady("title", Main_Screen::createScene);
}

engine::RefPtr<engine::Scene> roomSelect() {
    return whenReady("room_select", level_screen::createScene);
}

engine::RefPtr<engine::Scene> room(int room) {
    if (room < 1 || room > 5) return nullptr;
    return engine::makeSceneWhenFilesReady("room" + std::to_string(room), [room] { return roomScene(room); });
}

// The level the scene will play once it advances from the saved place.
engine::RefPtr<engine::Scene> hiddenObject() {
    const int level = nextHiddenLevel({which_hidden_level, SubLevel_No}).entry.level;
    return whenReady("hidden" + std::to_string(level), Hidden_Object::createScene);
}

engine::RefPtr<engine::Scene> roomLoading() {
    return whenReady("loading", Loading_AD::createScene);
}

}  // namespace

void fillScreenTable() {
    screens::setTable({mainScreen, roomSelect, room, hiddenObject, roomLoading});
}
