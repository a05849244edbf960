/*
 * Turns one headless run of the game into data a test can query. runHarness and runWithoutScript
 * both go through runGame, which builds a shell command, reads the game's standard output through
 * a pipe until it closes, and passes each line to parseOutputLine. The lines are stored in print
 * order, and the HarnessResult queries scan them afresh on each call, so they keep no index that
 * could go stale.
 */
#include "harness_run.h"

#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// Inside single quotes the shell takes each character literally except the quote itself, so that
// one is written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// "1.50\tstate\tcoins\t20" gives time 1.5, kind "state" and text "coins\t20". A line without a tab
// becomes the kind as a whole, with time 0 and no text.
OutputLine parseOutputLine(const std::string& raw) {
    OutputLine line;
    const auto first = raw.find('\t');
    if (first == std::string::npos) {
        line.kind = raw;
        return line;
    }
    line.time = std::strtod(raw.substr(0, first).c_str(), nullptr);
    const auto second = raw.find('\t', first + 1);
    line.kind = raw.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) line.text = raw.substr(second + 1);
    return line;
}

std::vector<OutputLine> HarnessResult::ofKind(const std::string& kind) const {
    std::vector<OutputLine> out;
    for (const auto& l : lines)
        if (l.kind == kind) out.push_back(l);
    return out;
}

std::vector<std::string> HarnessResult::textsOf(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.kind == kind) out.push_back(l.text);
    return out;
}

// Later lines overwrite earlier ones, so the last print wins. A field never printed gives nullopt,
// while one printed without a value gives an empty string.
std::optional<std::string> HarnessResult::stateField(const std::string& field) const {
    std::optional<std::string> value;
    for (const auto& l : lines) {
        if (l.kind != "state") continue;
        const auto tab = l.text.find('\t');
        // Without a tab, substr(0, npos) is the whole text, which is then the field name.
        if (l.text.substr(0, tab) == field) value = tab == std::string::npos ? "" : l.text.substr(tab + 1);
    }
    return value;
}

// A key printed twice appears twice, in print order.
std::vector<std::pair<std::string, std::string>> HarnessResult::storeEntries() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& l : lines) {
        if (l.kind != "store") continue;
        const auto tab = l.text.find('\t');
        out.emplace_back(l.text.substr(0, tab), tab == std::string::npos ? "" : l.text.substr(tab + 1));
    }
    return out;
}

namespace {

// Runs the game headless with the fixed options, `extra`, and `--script FILE`
// unless `scriptFile` is empty (standard input is then empty). With
// `timeLimitSeconds` above 0, coreutils' timeout ends a run still going then.
HarnessResult runGame(const std::filesystem::path& dataDir, const std::vector<std::string>& extra,
                      const std::filesystem::path& scriptFile, int timeLimitSeconds = 0) {
    // timeout's exit status: 124, or 137 (128 + SIGKILL) when it had to kill the game.
    constexpr int kTimedOut = 124, kKilledByTimeLimit = 128 + SIGKILL;
    const std::string limit =
        timeLimitSeconds > 0 ? "timeout -s KILL " + std::to_string(timeLimitSeconds) + " " : std::string();
    std::string command = limit + quoted(CASOLARA_BINARY) + " --headless --assets " +
                          quoted(CASOLARA_FIXTURE_PACK) + " --data-dir " + quoted(dataDir.string()) +
                          " --seed 7 --epoch 1000000 --window 1024x768";
    // These follow the fixed options, so the --assets that onGamePack adds comes after the fixture
    // pack's.
    for (const auto& arg : extra) command.append(" ").append(quoted(arg));
    command += scriptFile.empty() ? " </dev/null" : " --script " + quoted(scriptFile.string());

    HarnessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) std::abort();
    std::string current;
    // An int keeps EOF apart from a byte of value 255.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            current += static_cast<char>(c);
            continue;
        }
        result.lines.push_back(parseOutputLine(current));
        current.clear();
    }
    // A run cut off in mid-line leaves text without a newline; it is kept as a last line.
    if (!current.empty()) result.lines.push_back(parseOutputLine(current));
    const int status = pclose(pipe);
    // pclose waits for the command to end; -1 stands for an end other than a normal exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Without a limit, 124 and 137 are ordinary exit codes and do not count as a timeout.
    result.timedOut =
        timeLimitSeconds > 0 && (result.exitCode == kTimedOut || result.exitCode == kKilledByTimeLimit);
    return result;
}

}  // namespace

HarnessResult runHarness(const std::filesystem::path& dataDir, const std::string& script,
                         const std::vector<std::string>& extra, int timeLimitSeconds) {
    static std::atomic<int> runs = 0;  // runs may go on side by side in threads
    // The process id separates test programs running at once, the counter separates the runs
    // within one.
    const auto scriptFile = std::filesystem::temp_directory_path() /
                            ("casolara-script-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    // The temporary stream closes at the end of this statement, so the script is flushed to disk
    // before the game opens it.
    std::ofstream(scriptFile) << script;
    HarnessResult result = runGame(dataDir, extra, scriptFile, timeLimitSeconds);
    std::filesystem::remove(scriptFile);
    return result;
}

// The empty path makes runGame redirect standard input from /dev/null, so a read there meets end
// of file at once.
HarnessResult runWithoutScript(const std::filesystem::path& dataDir, const std::vector<std::string>& extra) {
    return runGame(dataDir, extra, {});
}

const char* gameProgram() {
    return CASOLARA_BINARY;
}

std::vector<std::string> onGamePack(std::vector<std::string> extra) {
    extra.insert(extra.end(), {"--assets", CASOLARA_GAME_PACK});
    return extra;
}

std::string tapAt(const std::string& position) {
    return "tap " + position + "\n";
}

}  // namespace testing_support
