/*
 * Forwards each request to the createScene of one screen class and returns the result without
 * running it; only the room lookup makes a choice, by number.
 */
#include "app/screens.h"

#include "hidden_object/hidden_object.h"
#include "menus/level_screen.h"
#include "menus/loading_ad.h"
#include "menus/main_screen.h"
#include "rooms/vel_rooms.h"

namespace screens {

engine::RefPtr<engine::Scene> mainScreen() {
    return Main_Screen::createScene();
}

engine::RefPtr<engine::Scene> roomSelect() {
    return level_screen::createScene();
}

engine::RefPtr<engine::Scene> room(int room) {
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
        // Numbers outside 1 to 5, such as 0 or 6, give a null pointer, so the caller has to test
        // the result before switching to it.
        default:
            return nullptr;
    }
}

engine::RefPtr<engine::Scene> hiddenObject() {
    return Hidden_Object::createScene();
}

engine::RefPtr<engine::Scene> roomLoading() {
    return Loading_AD::createScene();
}

}  // namespace screens
