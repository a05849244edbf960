#pragma once
// The program's entry: parses the command line and runs the game in a desktop
// window, or headless (`--headless`) under the script harness.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/types.h"
#include "engine/platform/application.h"
#include "engine/platform/state_writer.h"

namespace engine {

using StateFields = std::vector<std::pair<std::string, std::string>>;

/// The headless run as a player bot drives it: the same input path and clock
/// as the script commands. Positions are in the design frame (origin bottom left).
class HarnessControl {
public:
    virtual ~HarnessControl() = default;
    /// Advances the simulated clock by `seconds`, frame by frame (rounded to whole frames).
    virtual void wait(double seconds) = 0;
    /// Touch down, one frame, touch up at the same point, one frame.
    virtual void tap(Vec2 point) = 0;
    /// One touch phase, delivered in the frame that follows.
    virtual void touchDown(Vec2 point) = 0;
    virtual void touchMove(Vec2 point) = 0;
    virtual void touchUp(Vec2 point) = 0;
    /// Releases the key `code` (keys::Back for back), delivered in the next frame.
    virtual void releaseKey(int code) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    /// The `state` fields of the running screen, `screen` first.
    virtual StateFields readState() = 0;
    /// Draws the current frame and writes it as PNG; false when it cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
    /// Simulated seconds since launch.
    virtual double now() const = 0;
    /// True once the game ended the engine's run.
    virtual bool hasEnded() const = 0;
};

struct GameHooks {
    /// Creates the one application object (called once, before the run loop starts).
    std::function<std::unique_ptr<Application>()> createApp;
    /// Optional: fills the running screen's fields for `state` (after `screen`).
    std::function<void(StateWriter&)> reportState;
    /// `--autoplay [--rounds N]`: plays the game through `control`; returns the
    /// exit code. Empty until the game provides one.
    std::function<int(HarnessControl& control, int rounds)> autoplay;
    /// Store keys that hold booleans, so that `--store KEY=1` writes a boolean.
    std::vector<std::string> booleanStoreKeys;
};

/// Returns the process exit code (2 for bad options).
int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
