/*
 * Checks the two display helpers as plain functions: one judges whether a video driver puts a
 * window in front of the player, the other words the error when none could be opened. Environment
 * values are passed in as arguments, with null for an unset variable, so no display is needed.
 */
#include "display_check.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DisplayCheck, OnlyDriversThatShowAWindowCount) {
    struct Case {
        const char* driver;
        const char* requested;
        bool shows;
    };
    // kmsdrm counts only if it was requested by name. The request is a comma-separated list
    // compared entry by entry, so "wayland,kmsdrm" qualifies while "kmsdrm_legacy" does not,
    // although it begins with the same letters.
    const Case cases[] = {
        {"x11", nullptr, true},
        {"wayland", nullptr, true},
        {"x11", "x11", true},
        {"offscreen", nullptr, false},  // SDL's fallback when DISPLAY names no server
        {"offscreen", "offscreen", false},
        {"dummy", "dummy", false},
        {"evdev", "evdev", false},
        {"", nullptr, false},
        {"kmsdrm", nullptr, false},  // a fallback, not the console the player asked for
        {"kmsdrm", "x11", false},
        {"kmsdrm", "kmsdrm", true},
        {"kmsdrm", "wayland,kmsdrm", true},
        {"kmsdrm", "kmsdrm_legacy", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showsWindows(c.driver, c.requested), c.shows)
            << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
}

TEST(DisplayCheck, TheMessageNamesBothDisplayVariablesAsTheyAre) {
    EXPECT_EQ(noDisplayMessage(":99999", nullptr),
              "casolara: no display could be opened (DISPLAY=:99999, WAYLAND_DISPLAY not set); "
              "to play without one: casolara --headless --script FILE\n");
    const std::string both = noDisplayMessage(nullptr, "wayland-9");
    EXPECT_NE(both.find("(DISPLAY not set, WAYLAND_DISPLAY=wayland-9)"), std::string::npos) << both;
    // A variable set to an empty string is reported as not set, just like a null one.
    const std::string empty = noDisplayMessage("", "");
    EXPECT_NE(empty.find("(DISPLAY not set, WAYLAND_DISPLAY not set)"), std::string::npos) << empty;
}

}  // namespace
}  // namespace engine
