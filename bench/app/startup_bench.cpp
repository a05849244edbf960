// Whole-process start-up of the headless program: from spawning it to the
// first frame on screen (drawn, read back and written as PNG by `screenshot`),
// and to its first stepped frame with nothing drawn (`wait` one frame, `sync`).
// The data folder is kept between runs, so every timed run is a second start.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
double secondsUntilSync(const std::string& script) {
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

void runStartup(benchmark::State& state, const std::string& script) {
    secondsUntilSync(script);  // the first start seeds the store; time the ones after it
    for (auto _ : state) state.SetIterationTime(secondsUntilSync(script));
}

void BM_StartToFirstFrameDrawn(benchmark::State& state) {
    runStartup(state, "wait 0.0167\nscreenshot " + (benchFolder() / "first.png").string() + "\nsync\nquit\n");
}
BENCHMARK(BM_StartToFirstFrameDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrameStepped(benchmark::State& state) {
    runStartup(state, "wait 0.0167\nsync\nquit\n");
}
BENCHMARK(BM_StartToFirstFrameStepped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
