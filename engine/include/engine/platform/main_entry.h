#pragma once
// The program's entry: parses the command line and runs the game in a desktop
// window, or headless (`--headless`) under the script harness.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    /// The settings store's keys and printed values (what `store` prints).
    virtual std::map<std::string, std::string> readStore() = 0;
    /// Called with every line the run prints (kind, text), the bot's own too;
    /// null stops it. The bot sees what a driver reading the output would.
    virtual void observeLines(std::function<void(std::string_view kind, std::string_view text)> observer) = 0;
    /// Prints one line of the run's output: "<time>\t<kind>\t<text>".
    virtual void printLine(std::string_view kind, std::string_view text) = 0;
    /// Draws the current frame and writes it as PNG; false when it cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
    /// Simulated seconds since launch.
    virtual double now() const = 0;
    /// True once the game ended the engine's run.
    virtual bool hasEnded() const = 0;
};

/// What `--autoplay` hands the game's player bot.
struct AutoplayOptions {
    std::uint32_t seed = 0;    // the run's --seed (or the one drawn for it)
    std::string shotsFolder;   // --shots DIR: where to write screenshots; empty for none
    double monkeySeconds = 0;  // --monkey SECONDS: random play for that long instead of a game
};

struct GameHooks {
    /// Creates the one application object (called once, before the run loop starts).
    std::function<std::unique_ptr<Application>()> createApp;
    /// Optional: fills the running screen's fields for `state` (after `screen`).
    std::function<void(StateWriter&)> reportState;
    /// `--autoplay`: plays one game through `control` from whatever the store
    /// holds; returns the exit code. With `--rounds N` the platform runs N such
    /// games one after the other, each in a process of its own on a fresh store.
    std::function<int(HarnessControl& control, const AutoplayOptions& options)> autoplay;
    /// The pictures the first screen shows (file names in the asset pack):
    /// decoded on worker threads while the GL context starts, and uploaded
    /// when the screen asks for them.
    std::vector<std::string> firstPictures;
    /// Store keys that hold booleans, so that `--store KEY=1` writes a boolean.
    std::vector<std::string> booleanStoreKeys;
    /// What `--version` prints: the game's name and version ("Casolara 1.0.0").
    /// Empty: the program's file name.
    std::string version;
};

/// Returns the process exit code (2 for bad options).
int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
