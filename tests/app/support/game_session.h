#pragma once
// The game binary run headless as a test drives it interactively: commands go
// to its standard input, and each call reads the output up to the `sync` it
// sends after them, so a test can look at `state` before choosing its next tap.

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness_run.h"

namespace testing_support {

class GameSession {
public:
    /// Starts `casolara --headless --assets <fixture pack> --data-dir <dataDir>
    /// --seed 7 --epoch 1000000 <extra>` (onGamePack(…) in `extra` for the real art).
    GameSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {});
    /// The same with another build of the game (a sanitized one, say).
    GameSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extra,
                const std::string& program);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Sends `commands` (lines), then `sync`; returns the lines printed meanwhile.
    std::vector<OutputLine> run(const std::string& commands);
    /// Everything printed so far.
    const std::vector<OutputLine>& lines() const { return output_.lines; }
    const HarnessResult& output() const { return output_; }

    void wait(double seconds);
    /// Taps a state position "x y" (or the first two fields of a value "x y ...").
    void tap(const std::string& position);
    void tap(double x, double y);
    /// The running screen's `state` fields.
    std::map<std::string, std::string> state();
    /// The store's keys and values.
    std::map<std::string, std::string> store();
    /// The simulated time of the last line read.
    double now() const { return now_; }
    /// The game's process id while it runs (for what /proc tells of it).
    pid_t pid() const { return pid_; }

    /// Plays from the title into room `room` (which must be open), until its
    /// touches are on: 2.1 s after the room appeared.
    void enterRoom(int room);

    /// Kills the game at once (SIGKILL), as a crash would; returns when it is gone.
    void kill();
    /// Ends the run (`quit`) and returns the exit code.
    int quit();

private:
    std::vector<OutputLine> readUntilSync();
    pid_t pid_ = -1;
    FILE* in_ = nullptr;   // the game's standard input
    FILE* out_ = nullptr;  // its standard output
    HarnessResult output_;
    double now_ = 0;
};

/// In a hidden-object scene whose touches are on: finds the ten listed
/// objects, waits for the reward pop-up and takes its Next back to the room
/// below. False when it could not (the scene is not there, or stuck).
/// `Driver` offers state(), tap(x, y), tap(stateValue) and wait(seconds).
template <class Driver>
bool playHiddenObjectLevel(Driver& game);
/// The same up to the `upTo`-th find: returns right after the tap that made it.
template <class Driver>
bool findObjects(Driver& game, int upTo);

/// The position "x y" of a state value such as "512.00 471.00 -1 1.00".
std::string positionOf(const std::string& stateValue);
/// The whitespace-separated fields of a state value.
std::vector<std::string> fieldsOf(const std::string& stateValue);
/// Lines of `kind` whose text starts with `prefix`.
std::vector<OutputLine> linesStarting(const std::vector<OutputLine>& lines, const std::string& kind,
                                      const std::string& prefix);

template <class Driver>
bool findObjects(Driver& game, int upTo) {
    // A neighbour's box may take a tap at an object's centre: then a little off it.
    static const char* const kNudges[] = {"0 0", "8 8", "-8 -8", "8 -8", "-8 8"};
    int misses = 0;
    for (int attempts = 0; attempts < 200; ++attempts) {
        auto s = game.state();
        if (s["screen"] != "Hidden_Object") return false;
        const int found = std::atoi(s["found"].c_str());
        if (found >= upTo) return true;
        std::string target;
        for (int slot = 1; slot <= 5 && target.empty(); ++slot)
            if (const std::string tag = s["slot" + std::to_string(slot)]; tag != "0") target = s["obj" + tag];
        if (target.empty()) {
            game.wait(0.3);  // a slot refills
            continue;
        }
        const auto at = fieldsOf(target), nudge = fieldsOf(kNudges[misses % 5]);
        game.tap(std::stod(at[0]) + std::stod(nudge[0]), std::stod(at[1]) + std::stod(nudge[1]));
        const int now = std::atoi(game.state()["found"].c_str());  // the counter moves with the accepted tap
        if (now >= upTo) return true;
        game.wait(1.25);  // an accepted tap keeps the scene busy for 1.2 s
        misses = now > found ? 0 : misses + 1;
    }
    return false;
}

template <class Driver>
bool playHiddenObjectLevel(Driver& game) {
    if (!findObjects(game, 10)) return false;
    game.wait(1.25);
    for (int waits = 0; waits < 20 && game.state()["complete_open"] != "1"; ++waits) game.wait(0.5);
    auto s = game.state();
    if (s["complete_open"] != "1") return false;
    game.tap(s["complete_next"]);
    game.wait(0.5);
    return true;
}

}  // namespace testing_support
