/*
 * Judges SDL's video driver by its name against two short lists, and words the line printed when
 * no display will do. The environment is not read here: the caller passes the values in, null
 * included.
 */
#include "display_check.h"

#include <array>

namespace engine {

namespace {

// SDL's drivers that make no window anyone sees (evdev is the dummy driver
// with keyboard input).
constexpr std::array<std::string_view, 3> kInvisibleDrivers = {"offscreen", "dummy", "evdev"};
constexpr std::array<std::string_view, 1> kConsoleDrivers = {"kmsdrm"};

bool isOneOf(std::string_view name, const auto& names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

// SDL_VIDEODRIVER may list several drivers, separated by commas.
bool isRequested(std::string_view driver, const char* requested) {
    // A string_view cannot be made from null, so an unset variable becomes an empty list, which
    // matches nothing.
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Without a comma left, find gives npos and substr takes the rest, so the last name is
        // compared too: "x11,kmsdrm" fails on "x11", then matches "kmsdrm".
        if (list.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::string describe(const char* name, const char* value) {
    if (!value || !*value) return std::string(name) + " not set";
    return std::string(name) + "=" + value;
}

}  // namespace

bool showsWindows(std::string_view driver, const char* requested) {
    if (driver.empty() || isOneOf(driver, kInvisibleDrivers)) return false;
    if (isOneOf(driver, kConsoleDrivers)) return isRequested(driver, requested);
    return true;
}

std::string noDisplayMessage(const char* display, const char* waylandDisplay) {
    return "casolara: no display could be opened (" + describe("DISPLAY", display) + ", " +
           describe("WAYLAND_DISPLAY", waylandDisplay) +
           "); to play without one: casolara --headless --script FILE\n";
}

}  // namespace engine
