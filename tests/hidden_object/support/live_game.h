#pragma once
// The game binary run headless as a live process: commands go to its script
// on standard input a few at a time, and each batch returns once the game has
// carried it out (a `sync` line closes it). A test can so read positions from
// `state` and tap them in the same run, and read every output line afterwards.

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness_run.h"

namespace hidden_object_test {

using testing_support::HarnessResult;
using testing_support::OutputLine;

/// The --epoch a run gets unless it asks for another.
inline constexpr long long kEpoch = 1000000;

class LiveGame {
public:
    /// Starts `casolara --headless --assets <generated pack> --data-dir <dataDir>
    /// --seed 7 --epoch <epoch> --window 1024x768 --trace <extra> --script -`.
    LiveGame(const std::filesystem::path& dataDir, std::vector<std::string> extra, long long epoch = kEpoch);
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    /// Runs the script lines in `commands` and returns when they are done.
    void run(const std::string& commands);
    /// Advances the simulated clock by `seconds`.
    void wait(double seconds);
    /// Taps a state position "x y" (or any "x y ..." value: the first two fields).
    void tap(const std::string& position);
    /// The running screen's fields now.
    std::map<std::string, std::string> state();
    /// The simulated time now (the time of the last batch's `sync`).
    double now() const { return now_; }
    /// Every line printed so far.
    const HarnessResult& output() const { return output_; }

private:
    void readUntilSync();

    pid_t child_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
    HarnessResult output_;
    double now_ = 0;
};

/// The "x y" of a state value "x y ...".
std::string positionOf(const std::string& value);

}  // namespace hidden_object_test
