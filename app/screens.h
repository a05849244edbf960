#pragma once
// The screen factory: the one place, besides start-up, that names the screen
// classes. Screens switch to each other through it (room select -> room ->
// coin panel -> exit pop-up -> room select; coin panel -> hidden-object scene
// -> back), so no screen needs another screen's header; each still chooses
// itself whether to replace, push or fade.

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

}  // namespace screens
