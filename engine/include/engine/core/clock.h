#pragma once
// Wall-clock seconds as the game sees them (its stand-in for time(nullptr)).
// The desktop build follows the real clock; the harness starts it at --epoch
// and then follows the simulated clock.

#include <ctime>
#include <functional>

namespace engine {

std::time_t currentTime();
/// Installs the clock's source (the harness does); null restores the real clock.
void setTimeSource(std::function<std::time_t()> source);

}  // namespace engine
