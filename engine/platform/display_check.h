#pragma once
// Whether SDL opened a display the player can see. When DISPLAY names no X
// server SDL quietly falls back to a driver that draws nowhere, and the game
// would run on with no window at all.

#include <string>
#include <string_view>

namespace engine {

/// True when SDL's video driver `driver` shows its windows on a screen.
/// `requested` is SDL_VIDEODRIVER (null when unset): the console's own
/// driver (kmsdrm) counts only when asked for, never as a fallback from a
/// desktop display that could not be reached.
bool showsWindows(std::string_view driver, const char* requested);

/// The one line said when no display could be opened, naming DISPLAY and
/// WAYLAND_DISPLAY as they are set (`display`, `waylandDisplay`; null when unset).
std::string noDisplayMessage(const char* display, const char* waylandDisplay);

}  // namespace engine
