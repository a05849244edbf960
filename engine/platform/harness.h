#pragma once
// The headless harness: runs script commands (or the player bot) against a
// launched game on the simulated clock and prints one line per event:
//
//   "<seconds with 3 decimals>\t<kind>\t<fields...>"
//
// kinds: log, warn, box (always), scene, sound, ad (with --trace), store,
// state, sync, error. Frames are stepped one interval at a time; a frame is
// drawn only when a screenshot needs it, unless drawEveryFrame is set.
// While the engine's animation is stopped (the game went to the background)
// the clock still advances but no frame runs.

#include <ctime>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/main_entry.h"
#include "harness_script.h"
#include "run_services.h"

namespace engine {

/// Where the run's lines go: "<time>\t<kind>\t<text>", the time read from the
/// clock handed over by the harness (0 until then). It installs itself as the
/// log sink from its construction, so the engine's warnings of the launch (a
/// settings file kept aside, say) reach the output before the harness exists.
class HarnessOutput {
public:
    explicit HarnessOutput(std::ostream& out);
    ~HarnessOutput();
    HarnessOutput(const HarnessOutput&) = delete;
    HarnessOutput& operator=(const HarnessOutput&) = delete;

    /// Prints "<time>\t<kind>\t<text>" (just "<time>\t<kind>" for empty text).
    void printLine(std::string_view kind, std::string_view text);
    /// The simulated seconds each line is stamped with (0 until set).
    void setClock(const double* seconds) { clock_ = seconds; }
    /// Lines from here on keep the clock's last reading (the game's scenes may
    /// still log as they go, after the harness has ended the run).
    void stopClock();
    /// Also hands every line to `observer` (null: nobody).
    void setObserver(std::function<void(std::string_view kind, std::string_view text)> observer);
    void flush();

private:
    std::ostream& out_;
    std::mutex mutex_;  // the log may also be written from the audio thread
    const double* clock_ = nullptr;
    double stoppedAt_ = 0.0;
    std::function<void(std::string_view, std::string_view)> observer_;
};

struct HarnessSettings {
    bool drawEveryFrame = false;
    /// Ends each drawn frame (the headless context's present), as a swap would.
    std::function<void()> presentFrame;
    /// What the game's clock reads at launch; it then follows the simulated clock.
    std::time_t epoch = 0;
};

class Harness final : public HarnessControl {
public:
    /// Installs the game's clock and the scene-change hook for the run and
    /// stamps `output`'s lines with the simulated time; the destructor removes them.
    Harness(Application& app, RunServices& services, const GameHooks& hooks, const HarnessSettings& settings,
            HarnessOutput& output);
    ~Harness() override;
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// Runs `in` line by line until its end, `quit` or the end of the game;
    /// false (after an `error` line) when a line is too long to run or the
    /// script cannot be read on: the run ends there.
    bool runScript(std::istream& in);
    /// Runs one script line (an `error` line when it is no command); false
    /// once the run is over.
    bool runLine(const std::string& line);

    void wait(double seconds) override;
    void tap(Vec2 point) override;
    void touchDown(Vec2 point) override;
    void touchMove(Vec2 point) override;
    void touchUp(Vec2 point) override;
    void releaseKey(int code) override;
    /// Two fingers about `point` spread by `scale` in all, over kPinchFrames frames.
    void pinch(Vec2 point, float scale);
    void turnWheel(Vec2 point, float steps);
    void enterBackground() override;
    void enterForeground() override;
    StateFields readState() override;
    std::map<std::string, std::string> readStore() override;
    void observeLines(std::function<void(std::string_view kind, std::string_view text)> observer) override {
        output_.setObserver(std::move(observer));
    }
    bool screenshot(const std::string& path) override;
    double now() const override { return clock_; }
    bool hasEnded() const override;

    void printLine(std::string_view kind, std::string_view text) override { output_.printLine(kind, text); }

private:
    bool runCommand(const Command& command);
    void advanceFrames(long long frames);
    void drawAndPresent();
    void queueTouchAndStep(TouchPhase phase, Vec2 designPoint);
    Vec2 toWindowPixels(Vec2 designPoint) const;
    Size framePixels() const;

    Application& app_;
    RunServices& services_;
    const GameHooks& hooks_;
    HarnessSettings settings_;
    HarnessOutput& output_;
    double clock_ = 0.0;  // simulated seconds since launch
    bool quit_ = false;
};

}  // namespace engine
