/*
 * Runs the game as a child process and talks to it over two pipes, commands going to its standard
 * input and output lines coming back from its standard output. Each run() ends its commands with a
 * sync and reads until the answer, so callers go on once the game has caught up. The taps, waits
 * and state queries are built on run(). A session ends through quit() or kill(), which both reap
 * the child and mark it gone.
 */
#include "game_session.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace testing_support {

GameSession::GameSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extra)
    : GameSession(dataDir, extra, CASOLARA_BINARY) {}

GameSession::GameSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extra,
                         const std::string& program) {
    std::vector<std::string> args = {program,      "--headless",     "--assets", CASOLARA_FIXTURE_PACK,
                                     "--data-dir", dataDir.string(), "--seed",   "7",
                                     "--epoch",    "1000000",        "--script", "-"};
    // Must come before the pointers are collected: growing the vector later could move the strings
    // and leave argv dangling.
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int toGame[2], fromGame[2];
    signal(SIGPIPE, SIG_IGN);  // a game that died shows as an early end, not a killed test
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        close(toGame[1]);
        close(fromGame[0]);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and buffered output inherited
        // from the test process.
        _exit(127);
    }
    close(toGame[0]);
    // While this process held the write end open, reading would never meet the end of the output
    // after the game dies.
    close(fromGame[1]);
    in_ = fdopen(toGame[1], "w");
    out_ = fdopen(fromGame[0], "r");
}

GameSession::~GameSession() {
    if (pid_ > 0) kill();
}

// Keeps each line in output_, the sync included, but returns just those before the sync. If the
// game ends first, what came so far is returned.
std::vector<OutputLine> GameSession::readUntilSync() {
    std::vector<OutputLine> got;
    std::string current;
    for (int c; (c = std::fgetc(out_)) != EOF;) {
        if (c != '\n') {
            current += static_cast<char>(c);
            continue;
        }
        OutputLine line = parseOutputLine(current);
        current.clear();
        now_ = line.time;
        output_.lines.push_back(line);
        if (line.kind == "sync") return got;
        got.push_back(std::move(line));
    }
    return got;  // the game ended
}

std::vector<OutputLine> GameSession::run(const std::string& commands) {
    std::fputs(commands.c_str(), in_);
    // Without the newline the sync would join the last command: "wait 1" is sent as "wait 1", then
    // "sync" on its own line.
    if (!commands.empty() && commands.back() != '\n') std::fputc('\n', in_);
    std::fputs("sync\n", in_);
    std::fflush(in_);
    return readUntilSync();
}

void GameSession::wait(double seconds) {
    run("wait " + std::to_string(seconds));
}

void GameSession::tap(const std::string& position) {
    run("tap " + positionOf(position));
}

void GameSession::tap(double x, double y) {
    run("tap " + std::to_string(x) + " " + std::to_string(y));
}

std::map<std::string, std::string> GameSession::state() {
    std::map<std::string, std::string> fields;
    for (const OutputLine& l : run("state")) {
        if (l.kind != "state") continue;
        const auto tab = l.text.find('\t');
        // A line without a tab becomes a key with an empty value; when a key comes twice, the
        // later line wins.
        fields[l.text.substr(0, tab)] = tab == std::string::npos ? "" : l.text.substr(tab + 1);
    }
    return fields;
}

std::map<std::string, std::string> GameSession::store() {
    std::map<std::string, std::string> entries;
    for (const OutputLine& l : run("store")) {
        if (l.kind != "store") continue;
        const auto tab = l.text.find('\t');
        entries[l.text.substr(0, tab)] = tab == std::string::npos ? "" : l.text.substr(tab + 1);
    }
    return entries;
}

void GameSession::enterRoom(int room) {
    run("wait 1.2\ntap 512 232\nwait 2.5");
    tap(positionOf(state()["room" + std::to_string(room)]));
    wait(0.45);  // the press animation, then the room is built as the fade starts
    wait(2.1);
}

void GameSession::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Collects the killed child so that no zombie stays behind.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = out_ = nullptr;
}

// Needs a session that has not ended yet. Reading to the end of the output first keeps the game
// from blocking on a full pipe, and adds its last lines to output_. Returns the exit code, or -1
// when a signal ended the game.
int GameSession::quit() {
    std::fputs("quit\n", in_);
    std::fflush(in_);
    readUntilSync();
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    std::fclose(in_);
    std::fclose(out_);
    in_ = out_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> fieldsOf(const std::string& stateValue) {
    std::vector<std::string> fields;
    std::istringstream in(stateValue);
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

std::string positionOf(const std::string& stateValue) {
    const auto f = fieldsOf(stateValue);
    // "512 232 1" gives "512 232", and a result passed in again comes back unchanged; fewer than
    // two fields give an empty string.
    return f.size() >= 2 ? f[0] + " " + f[1] : "";
}

std::vector<OutputLine> linesStarting(const std::vector<OutputLine>& lines, const std::string& kind,
                                      const std::string& prefix) {
    std::vector<OutputLine> out;
    for (const auto& l : lines)
        if (l.kind == kind && l.text.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace testing_support
