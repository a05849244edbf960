/*
 * Runs the game as a child process and talks to it over two pipes, one for script commands and one
 * for its output lines. Each command goes through run, which adds a sync and reads until the game
 * answers it, so when a call returns the output up to that point is in output_ and now_ holds the
 * game's time. The destructor asks the game to quit, reads what is left and waits for the process
 * to end.
 */
#include "live_game.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace hidden_object_test {

LiveGame::LiveGame(const std::filesystem::path& dataDir, std::vector<std::string> extra, long long epoch) {
    std::vector<std::string> args = {CASOLARA_BINARY, "--headless",          "--assets", CASOLARA_GAME_PACK,
                                     "--data-dir",    dataDir.string(),      "--seed",   "7",
                                     "--epoch",       std::to_string(epoch), "--window", "1024x768",
                                     "--trace"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--script", "-"});

    signal(SIGPIPE, SIG_IGN);  // a game that died shows as an early end, not a killed test
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe for the game");
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("cannot start the game");
    if (child_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The child must drop its own copy of the writing end of its input, or it would never see
        // that input end when the parent closes it.
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the parent's exit handlers and buffered
        // output, which the fork copied; the parent then meets the end of the output and throws
        // from readUntilSync.
        _exit(127);
    }
    close(in[0]);
    // While the parent held this writing end open, reading from a game that had died would block
    // instead of reaching the end.
    close(out[1]);
    toGame_ = fdopen(in[1], "w");
    fromGame_ = fdopen(out[0], "r");
}

LiveGame::~LiveGame() {
    if (toGame_) {
        std::fputs("quit\n", toGame_);
        std::fclose(toGame_);
    }
    if (fromGame_) {
        char buffer[4096];
        // Emptying the pipe lets a game that is still writing finish; with a full pipe it would
        // block, and waitpid below would never return.
        while (std::fgets(buffer, sizeof buffer, fromGame_)) {
        }
        std::fclose(fromGame_);
    }
    if (child_ > 0) {
        int status = 0;
        waitpid(child_, &status, 0);
    }
}

void LiveGame::run(const std::string& commands) {
    std::fputs(commands.c_str(), toGame_);
    if (!commands.empty() && commands.back() != '\n') std::fputc('\n', toGame_);
    std::fputs("sync\n", toGame_);
    // Without the flush the commands could stay in the buffer while both sides wait for each
    // other.
    std::fflush(toGame_);
    readUntilSync();
}

void LiveGame::readUntilSync() {
    std::string current;
    for (int c; (c = std::fgetc(fromGame_)) != EOF;) {
        if (c != '\n') {
            current += static_cast<char>(c);
            continue;
        }
        OutputLine line = testing_support::parseOutputLine(current);
        current.clear();
        const bool done = line.kind == "sync";
        if (done) now_ = line.time;
        output_.lines.push_back(std::move(line));
        if (done) return;
    }
    // The output ended with no sync line. A last line without its newline is dropped.
    throw std::runtime_error("the game ended before the script did");
}

void LiveGame::wait(double seconds) {
    // to_string writes six decimals, so a frame of 1/60 s is sent as 0.016667.
    run("wait " + std::to_string(seconds));
}

void LiveGame::tap(const std::string& position) {
    run("tap " + positionOf(position));
}

std::map<std::string, std::string> LiveGame::state() {
    // Marks where this call's output begins, so state lines from earlier calls are not mixed into
    // the result.
    const std::size_t from = output_.lines.size();
    run("state");
    std::map<std::string, std::string> fields;
    for (std::size_t i = from; i < output_.lines.size(); ++i) {
        const OutputLine& line = output_.lines[i];
        if (line.kind != "state") continue;
        const auto tab = line.text.find('\t');
        // Without a tab, the whole text becomes the key and the value is empty.
        fields[line.text.substr(0, tab)] = tab == std::string::npos ? "" : line.text.substr(tab + 1);
    }
    return fields;
}

std::string positionOf(const std::string& value) {
    std::istringstream in(value);
    // The coordinates stay text, so they go back to the game digit for digit: "412.5 300 x"
    // becomes "412.5 300".
    std::string x, y;
    in >> x >> y;
    return x + " " + y;
}

}  // namespace hidden_object_test
