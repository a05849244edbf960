#include "app/screens.h"

#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/room_placeholder.h"

namespace screens {

engine::RefPtr<engine::Scene> mainScreen() { return Main_Screen::createScene(); }

engine::RefPtr<engine::Scene> roomSelect() { return level_screen::createScene(); }

engine::RefPtr<engine::Scene> room(int room) {
    if (room < 1 || room > 5) return nullptr;
    return Room_Placeholder::createScene(room);
}

}  // namespace screens
