#pragma once
// The program's entry: parses the command line and runs the game in a desktop
// window, or headless (`--headless`) under the script harness.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/platform/application.h"

namespace engine {

/// What the harness's `state` command prints: one "state\tFIELD\tVALUE" line a field.
class StateWriter {
public:
    virtual ~StateWriter() = default;
    virtual void field(const std::string& name, const std::string& value) = 0;
    void field(const std::string& name, int value) { field(name, std::to_string(value)); }
    /// A design-frame position as "x y" with two decimals.
    static std::string formatPosition(Vec2 p);
};

struct GameHooks {
    /// Creates the one application object (called once, before the run loop starts).
    std::function<std::unique_ptr<Application>()> createApp;
    /// Fills the fields of the running screen for `state`.
    std::function<void(StateWriter&)> reportState;
    /// `--autoplay`: plays the game through the input path; returns the exit code.
    /// Empty until the game provides one.
    std::function<int(int rounds)> autoplay;
};

/// Returns the process exit code (2 for bad options).
int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
