#pragma once
// The system's message box: SDL's simple box. The desktop run installs it as
// the presenter until the game's services are up, when the box drawn over the
// game takes over (drawn_message_box); the Android path keeps it for good.

#include <string>

namespace engine {

/// Shows `text` under `title` and returns when the player has closed the box;
/// where no box can be opened, prints the box line instead, so that the
/// message is not lost.
void showDesktopMessageBox(const std::string& text, const std::string& title);

}  // namespace engine
