#pragma once
// How a screen reaches another: room select -> room -> coin panel -> exit
// pop-up -> room select; coin panel -> hidden-object scene -> back. Each of
// these functions builds its screen through a table that the program fills
// at start-up (program/screen_table.h), so no screen needs another screen's
// header and the kit names none; each screen still chooses itself whether to
// replace, push or fade.

#include "engine/core/node.h"

namespace screens {

/// The title screen.
engine::RefPtr<engine::Scene> mainScreen();
/// The room-select screen.
engine::RefPtr<engine::Scene> roomSelect();
/// Decoration room `room` (1 living room … 5 study room); null for any other number.
engine::RefPtr<engine::Scene> room(int room);
/// A hidden-object level, pushed over the room that asks for it.
engine::RefPtr<engine::Scene> hiddenObject();
/// The loading screen between a finished room and the room numbered which_level.
engine::RefPtr<engine::Scene> roomLoading();

/// The builders behind the functions above. Until a table is set, and for an
/// entry left empty, they build nothing (null) and log the screen they miss.
struct Table {
    engine::RefPtr<engine::Scene> (*mainScreen)() = nullptr;
    engine::RefPtr<engine::Scene> (*roomSelect)() = nullptr;
    engine::RefPtr<engine::Scene> (*room)(int room) = nullptr;
    engine::RefPtr<engine::Scene> (*hiddenObject)() = nullptr;
    engine::RefPtr<engine::Scene> (*roomLoading)() = nullptr;
};

/// Replaces the table (a copy is kept). Start-up calls it before the first screen.
void setTable(const Table& table);

}  // namespace screens
