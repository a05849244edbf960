// Whole-process start-up of the headless program, from spawning it to:
//   BM_StartToFirstFrameDrawn    its first frame drawn and finished (--draw-every-frame, one frame)
//   BM_StartToFirstFrameShot     its first frame written as PNG by `screenshot`
//   BM_StartToFirstFrameStepped  its first frame stepped with nothing drawn
//   BM_BareStart                 the same binary launched and quitting before its first frame
//   BM_ProgramStart/help         the same binary printing its usage (no GL, no game)
//   BM_ProgramStart/gl           a program that only makes the headless GL context
// The data folder is kept between runs, so every timed run is a second start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Runs the program on `script` and returns the seconds until its output
// first shows a `sync` line (the script's last command before quit).
double secondsUntilSync(const std::string& script, bool drawEveryFrame = false) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const std::string data = (benchFolder() / "data").string();
    std::vector<std::string> args = {kProgram,     "--headless", "--assets", kAssets,
                                     "--data-dir", data,         "--seed",   "1"};
    if (drawEveryFrame) args.push_back("--draw-every-frame");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::abort();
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
        if (seconds < 0 && output.find("\tsync\n") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(fromChild[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (seconds < 0) {
        std::fprintf(stderr, "the program printed no sync line:\n%s\n", output.c_str());
        std::abort();
    }
    return seconds;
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
    figure("start of a program making only the GL context", "gl", "");
    figure("start of the game binary printing its usage", "help", "");
    std::filesystem::remove_all(benchFolder());
    return 0;
}
