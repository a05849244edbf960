// Whole-process start-up of the headless program, from spawning it to:
//   BM_StartToFirstFrameDrawn    its first frame drawn and finished (--draw-every-frame, one frame)
//   BM_StartToFirstFrameShot     its first frame written as PNG by `screenshot`
//   BM_StartToFirstFrameStepped  its first frame stepped with nothing drawn
//   BM_BareStart                 the same binary launched and quitting before its first frame
//   BM_ProgramStart/help         the same binary printing its usage (no GL, no game)
//   BM_ProgramStart/gl           a program that only makes the headless GL context
//   BM_WindowFirstFrame          the window's first frame shown, on a virtual display (Xvfb)
// The data folder is kept between runs, so every timed run is a second start.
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
// returns the seconds until its output first holds `line`.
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
    if (seconds < 0) {
        std::fprintf(stderr, "the program never printed '%s':\n%s\n", line.c_str(), output.c_str());
        std::abort();
    }
    return seconds;
}

std::string dataFolder() {
    return (benchFolder() / "data").string();
}

// Runs the headless game on `script` and returns the seconds until its output
// first shows a `sync` line (the script's last command before quit).
double secondsUntilSync(const std::string& script, bool drawEveryFrame = false) {
    std::vector<std::string> args = {kProgram,     "--headless", "--assets", kAssets,
                                     "--data-dir", dataFolder(), "--seed",   "1"};
    if (drawEveryFrame) args.push_back("--draw-every-frame");
    return secondsUntilLine(args, script, "\tsync\n");
}

void runStartup(benchmark::State& state, const char* figure, const std::string& script,
                bool drawEveryFrame = false) {
    secondsUntilSync(script, drawEveryFrame);  // the first start seeds the store; time the ones after it
    for (auto _ : state) {
        const double seconds = secondsUntilSync(script, drawEveryFrame);
        state.SetIterationTime(seconds);
        bench::samplesOf(figure).push_back(seconds * 1e3);
    }
}

void BM_StartToFirstFrameDrawn(benchmark::State& state) {
    runStartup(state, "drawn", "wait 0.0167\nsync\nquit\n", true);
}
BENCHMARK(BM_StartToFirstFrameDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartToFirstFrameShot(benchmark::State& state) {
    runStartup(state, "shot",
               "wait 0.0167\nscreenshot " + (benchFolder() / "first.png").string() + "\nsync\nquit\n");
}
BENCHMARK(BM_StartToFirstFrameShot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartToFirstFrameStepped(benchmark::State& state) {
    runStartup(state, "stepped", "wait 0.0167\nsync\nquit\n");
}
BENCHMARK(BM_StartToFirstFrameStepped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_BareStart(benchmark::State& state) {
    runStartup(state, "bare", "sync\nquit\n");
}
BENCHMARK(BM_BareStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Spawns `argv` and waits for it to exit.
double secondsToRun(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProgramStart(benchmark::State& state) {
    const bool gl = state.range(0) != 0;
    const std::vector<std::string> args =
        gl ? std::vector<std::string>{CASOLARA_GL_START} : std::vector<std::string>{kProgram, "--help"};
    for (auto _ : state) {
        const double seconds = secondsToRun(args);
        state.SetIterationTime(seconds);
        bench::samplesOf(gl ? "gl" : "help").push_back(seconds * 1e3);
    }
}
BENCHMARK(BM_ProgramStart)
    ->ArgName("gl")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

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
            name_ = ":" + std::string(number, std::strcspn(number, "\n"));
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

// The window on a virtual display; no sound device, as on the benchmark machine.
void BM_WindowFirstFrame(benchmark::State& state) {
    VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    std::vector<std::string> environment = {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("SDL_AUDIODRIVER="))
            environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::vector<std::string> args = {kProgram,     "--assets",   kAssets,
                                           "--data-dir", dataFolder(), "--quit-after-first-frame"};
    secondsUntilLine(args, "", "first frame\n", envp.data());
    for (auto _ : state) {
        const double seconds = secondsUntilLine(args, "", "first frame\n", envp.data());
        state.SetIterationTime(seconds);
        bench::samplesOf("window").push_back(seconds * 1e3);
    }
}
BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double bare = bench::medianOf(bench::samplesOf("bare"));
    const auto figure = [bare](const char* name, const char* samples, const char* target) {
        if (!bench::samplesOf(samples).empty())
            bench::reportFigure(
                {name, bench::medianOf(bench::samplesOf(samples)), "ms", bare, "bare start", target});
    };
    figure("time to first frame, headless", "drawn", "<= 100 ms, <= 1.5x");
    figure("time to first frame written as PNG", "shot", "");
    figure("time to first frame, window on a virtual display", "window", "");
    figure("start of a program making only the GL context", "gl", "");
    figure("start of the game binary printing its usage", "help", "");
    std::filesystem::remove_all(benchFolder());
    return 0;
}
