#pragma once
// The monkey: a seeded stream of random input over every screen — taps,
// mostly on what the running screen's state shows (buttons, objects, markers),
// some anywhere; drags; the back key; trips to the background and back — mixed
// with the player bot's own steps so it reaches every screen and goes deep.
// After every step the invariants must hold; the first that breaks ends the
// run, printed with the seed and the time so that it can be run again.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "autoplay/player.h"

namespace autoplay {

class Monkey {
public:
    /// `storeFile`: the settings file the invariants read (see PlayerSettings).
    Monkey(engine::HarnessControl& control, std::uint32_t seed, double seconds, std::string storeFile = {});
    /// Plays `seconds` of simulated time; 0 when every invariant held.
    int run();

private:
    void act(const ScreenState& s);
    void tapSomethingShown(const ScreenState& s);
    engine::Vec2 anywhere();
    void drag();

    engine::HarnessControl& control_;
    std::uint32_t seed_;
    double seconds_;
    std::mt19937 random_;
    Player player_;
    int actions_ = 0;
};

}  // namespace autoplay
