// Whole-process start-up, every program started once a round, in turns
// (A, B, C, A, B, C ...), so that a machine that slows for a while slows them
// all alike; each figure is the median of the rounds, with its spread:
//   drawn         the headless game to its first frame drawn and finished
//   drawn, cold   the same with Mesa's shader cache off (MESA_SHADER_CACHE_DISABLE)
//   shot          the headless game to its first frame written as PNG
//   egl           a program that only execs and makes the headless GL context
//   egl, cold     the same with the shader cache off
//   linked        the same program linked with the game's libraries as well
//   linked draw   that, then one screen-sized picture drawn with the game's shader
//   window        the game's window to its first frame, on a virtual display (Xvfb)
//   sdl window    a program that only opens an SDL GLES 2 window, clears and swaps
//   help          the game binary printing its usage (exec and linking alone)
// The game's data folder is kept between runs, so every timed run is a second start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "figures.h"

extern char** environ;

namespace {

const std::string kProgram = CASOLARA_PROGRAM;
const std::string kAssets = CASOLARA_BENCH_ASSETS;

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "casolara-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Spawns `args` with `script` on its standard input and `environment`, and
// returns the seconds until its output first holds `line` (-1 if it never does).
double secondsUntilLine(std::vector<std::string> args, const std::string& script, const std::string& line,
                        char** environment = environ) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (write(toChild[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) std::abort();
    close(toChild[1]);

    std::string output;
    double seconds = -1.0;
    char buffer[4096];
    for (ssize_t n; (n = read(fromChild[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
        if (seconds < 0 && output.find(line) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(fromChild[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A run that fails (a virtual display gone under it) is reported and left out.
    if (seconds < 0)
        std::fprintf(stderr, "the program never printed '%s':\n%s\n", line.c_str(), output.c_str());
    return seconds;
}

std::string dataFolder() {
    return (benchFolder() / "data").string();
}

// Spawns `argv` and waits for it to exit.
double secondsToRun(std::vector<std::string> args, char** environment) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment) != 0) std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A virtual display for the window's start, for as long as the benchmark runs.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fromServer[2];
        if (pipe(fromServer) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fromServer[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"Xvfb", "-displayfd",  "3",         "-screen",
                                         "0",    "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool started = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fromServer[1]);
        char number[16] = {};
        if (started && read(fromServer[0], number, sizeof number - 1) > 0)
            name_.assign(1, ':').append(number, std::strcspn(number, "\n"));
        close(fromServer[0]);
        if (started && name_.empty()) stop();
    }
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty when Xvfb could not start.
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t pid_ = 0;
    std::string name_;
};

constexpr int kRounds = 9;
const std::string kFirstFrameScript = "wait 0.0167\nsync\nquit\n";

// The environment with `set` entries added and every variable named in `drop` left out.
std::vector<std::string> environmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& drop) {
    std::vector<std::string> environment = set;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : drop) dropped = dropped || entry.starts_with(name + "=");
        if (!dropped) environment.push_back(entry);
    }
    return environment;
}

struct Environment {
    explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {
        for (auto& e : entries_) pointers_.push_back(e.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

std::vector<std::string> headlessGame(bool drawEveryFrame) {
    std::vector<std::string> args = {kProgram,     "--headless", "--assets", kAssets,
                                     "--data-dir", dataFolder(), "--seed",   "1"};
    if (drawEveryFrame) args.push_back("--draw-every-frame");
    return args;
}

// One program of the rounds: its samples' name and how to time one start.
struct Contender {
    std::string samples;
    std::function<double()> seconds;
};

void BM_StartupInTurns(benchmark::State& state) {
    Environment warm(environmentWith({}, {"MESA_SHADER_CACHE_DISABLE"}));
    Environment cold(environmentWith({"MESA_SHADER_CACHE_DISABLE=true"}, {}));
    VirtualDisplay display;
    const std::vector<std::string> displayed = {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
    Environment window(environmentWith(displayed, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER"}));
    const std::vector<std::string> gameWindow = {kProgram,     "--assets",   kAssets,
                                                 "--data-dir", dataFolder(), "--quit-after-first-frame"};
    const std::string shot =
        "wait 0.0167\nscreenshot " + (benchFolder() / "first.png").string() + "\nsync\nquit\n";

    std::vector<Contender> contenders = {
        {"drawn",
         [&] { return secondsUntilLine(headlessGame(true), kFirstFrameScript, "\tsync\n", warm.get()); }},
        {"egl", [&] { return secondsToRun({CASOLARA_GL_START}, warm.get()); }},
        {"linked", [&] { return secondsToRun({CASOLARA_LINKED_GL_START}, warm.get()); }},
        {"linked_draw", [&] { return secondsToRun({CASOLARA_LINKED_FIRST_DRAW_START}, warm.get()); }},
        {"drawn_cold",
         [&] { return secondsUntilLine(headlessGame(true), kFirstFrameScript, "\tsync\n", cold.get()); }},
        {"egl_cold", [&] { return secondsToRun({CASOLARA_GL_START}, cold.get()); }},
        {"shot", [&] { return secondsUntilLine(headlessGame(false), shot, "\tsync\n", warm.get()); }},
        {"help",
         [&] {
             return secondsToRun({kProgram, "--help"}, warm.get());
         }},
    };
    if (!display.name().empty()) {
        contenders.push_back(
            {"window", [&] { return secondsUntilLine(gameWindow, "", "first frame\n", window.get()); }});
        contenders.push_back({"sdl_window", [&] {
                                  return secondsUntilLine({CASOLARA_SDL_WINDOW_START}, "", "first frame\n",
                                                          window.get());
                              }});
    }
    for (const Contender& c : contenders) c.seconds();  // the first starts seed the store and the caches
    for (auto _ : state) {
        double total = 0;
        for (int round = 0; round < kRounds; ++round)
            for (const Contender& c : contenders) {
                const double seconds = c.seconds();
                if (seconds < 0) continue;
                total += seconds;
                bench::samplesOf(c.samples).push_back(seconds * 1e3);
            }
        state.SetIterationTime(total);
    }
    if (display.name().empty()) state.SkipWithError("Xvfb is not installed: no window figures");
}
BENCHMARK(BM_StartupInTurns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto figure = [](const char* name, const char* samples, const char* against, const char* reference,
                           const char* target) {
        const std::vector<double>& s = bench::samplesOf(samples);
        if (s.empty()) return;
        const double ref = reference ? bench::medianOf(bench::samplesOf(reference)) : 0;
        bench::reportFigure({name, bench::medianOf(s), "ms", ref, against, target}, bench::spreadOf(s, "ms"));
    };
    figure("time to first frame, headless", "drawn", "exec + EGL context", "egl", "<= 70 ms, <= 1.5x");
    figure("time to first frame, headless, cold shader cache", "drawn_cold", "exec + EGL context, cold",
           "egl_cold", "");
    figure("time to first frame, headless", "drawn", "game's libraries + EGL context", "linked", "");
    figure("time to first frame, headless", "drawn", "game's libraries + EGL + one picture drawn",
           "linked_draw", "");
    figure("time to first frame written as PNG", "shot", "exec + EGL context", "egl", "");
    figure("time to first frame, window on a virtual display", "window", "SDL GLES 2 window, clear, swap",
           "sdl_window", "");
    figure("start of a program making only the EGL context", "egl", "", nullptr, "");
    figure("start of a program making only the EGL context, cold shader cache", "egl_cold", "", nullptr, "");
    figure("start of a program linked with the game's libraries making the EGL context", "linked",
           "exec + EGL context", "egl", "");
    figure("start of that program drawing one screen-sized picture with the game's shader", "linked_draw",
           "game's libraries + EGL context", "linked", "");
    figure("start of a program opening only an SDL GLES 2 window", "sdl_window", "", nullptr, "");
    figure("start of the game binary printing its usage", "help", "", nullptr, "");
    std::filesystem::remove_all(benchFolder());
    return 0;
}
