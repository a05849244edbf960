#pragma once
// The headless run: no window, an EGL surfaceless context with a screen-sized
// framebuffer, a silent audio player, the simulated clock, and the harness
// reading commands from `script` (or the player bot with --autoplay).

#include <iosfwd>

#include "engine/platform/main_entry.h"
#include "run_options.h"

namespace engine {

/// Launches the game and runs it to the end; returns the exit code
/// (0 when the script ended or the game quit, 1 when the run could not start).
int runHeadless(const GameHooks& hooks, const RunOptions& options, std::istream& script, std::ostream& out,
                std::ostream& err);

}  // namespace engine
