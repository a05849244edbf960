#include "app/screens.h"

#include "engine/services/log.h"

namespace screens {

namespace {

Table theTable;

// A screen asked for before the program said how to build it: a fault of the
// program's start-up, named once per call rather than crashing on a null call.
engine::RefPtr<engine::Scene> missing(const char* screen) {
    engine::log("screens: no builder for %s", screen);
    return nullptr;
}

}  // namespace

void setTable(const Table& table) {
    theTable = table;
}

engine::RefPtr<engine::Scene> mainScreen() {
    return theTable.mainScreen ? theTable.mainScreen() : missing("the title screen");
}

engine::RefPtr<engine::Scene> roomSelect() {
    return theTable.roomSelect ? theTable.roomSelect() : missing("the room-select screen");
}

engine::RefPtr<engine::Scene> room(int room) {
    return theTable.room ? theTable.room(room) : missing("the rooms");
}

engine::RefPtr<engine::Scene> hiddenObject() {
    return theTable.hiddenObject ? theTable.hiddenObject() : missing("the hidden-object scene");
}

engine::RefPtr<engine::Scene> roomLoading() {
    return theTable.roomLoading ? theTable.roomLoading() : missing("the loading screen");
}

}  // namespace screens
