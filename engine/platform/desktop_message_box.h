#pragma once
// The desktop's message box: SDL's simple box, which the desktop run installs
// as the message box presenter for as long as it runs.

#include <string>

namespace engine {

/// Shows `text` under `title` and returns when the player has closed the box;
/// where no box can be opened, prints the box line instead, so that the
/// message is not lost.
void showDesktopMessageBox(const std::string& text, const std::string& title);

}  // namespace engine
