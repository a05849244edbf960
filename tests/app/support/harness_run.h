#pragma once
// Runs the game binary headless on a script and collects its output lines.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace testing_support {

/// Whether the long tests were asked for (scripts/test --long sets
/// CASOLARA_LONG_TESTS); a long test skips itself in any other run of ctest.
inline bool longTestsAsked() {
    return std::getenv("CASOLARA_LONG_TESTS") != nullptr;
}

struct OutputLine {
    double time = 0;
    std::string kind;  // log, warn, box, scene, sound, ad, store, state, sync, error
    std::string text;  // the fields after the kind, tabs kept
};

/// One printed line "<time>\t<kind>\t<text>" as its fields.
OutputLine parseOutputLine(const std::string& raw);

struct HarnessResult {
    std::vector<OutputLine> lines;
    int exitCode = 0;
    bool timedOut = false;  // ended by the run's time limit

    std::vector<OutputLine> ofKind(const std::string& kind) const;
    /// The text of every line of `kind`, in order.
    std::vector<std::string> textsOf(const std::string& kind) const;
    /// The last `state FIELD VALUE` value printed for `field`.
    std::optional<std::string> stateField(const std::string& field) const;
    /// The `store KEY VALUE` lines as KEY → VALUE.
    std::vector<std::pair<std::string, std::string>> storeEntries() const;
};

/// Runs `casolara --headless --assets <fixture pack> --data-dir <dataDir>
/// --seed 7 --epoch 1000000 --window 1024x768 <extra> --script <script>`.
/// With `timeLimitSeconds` above 0 a run still going after that long is
/// killed (a hung game), and reported as timed out.
HarnessResult runHarness(const std::filesystem::path& dataDir, const std::string& script,
                         const std::vector<std::string>& extra = {}, int timeLimitSeconds = 0);

/// The same run without a script: for `--autoplay`, which plays by itself.
HarnessResult runWithoutScript(const std::filesystem::path& dataDir, const std::vector<std::string>& extra);

/// The game program the tests run.
const char* gameProgram();

/// `extra` with the arguments that run the game on the pack the build
/// generates (the real art, every picture the game names) instead of the small
/// fixture pack: for the play scenes, whose taps depend on real pictures.
std::vector<std::string> onGamePack(std::vector<std::string> extra = {});

/// The whole script for "tap at (x, y)" from a state position "x y".
std::string tapAt(const std::string& position);

}  // namespace testing_support
