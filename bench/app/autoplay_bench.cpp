// The player bot's whole game, headless, as a separate process: simulated
// seconds per wall second and the peak resident size, with frames drawn only
// when needed and with --draw-every-frame (that run is cut after a while of
// wall time: its speed is the simulated time reached over the wall time taken).
// The resident size is sampled every 20 ms, with the room being played, to show
// whether memory stays flat after the first rooms.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "figures.h"

extern char** environ;

namespace {

const std::string kProgram = CASOLARA_PROGRAM;
const std::string kAssets = CASOLARA_BENCH_ASSETS;
constexpr double kDrawingRunSeconds = 45;

struct Run {
    double simulated = 0, wall = 0;  // seconds
    double peakMb = 0;
    double peakMbBeforeRoom3 = 0, peakMbFromRoom3 = 0;
    bool finished = false;
};

double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// `dataParent`: where the store's folder goes (the disk's temporary folder, or
// memory to show what the store's durable saves cost).
Run play(bool drawEveryFrame, const std::filesystem::path& dataParent) {
    std::string pattern = (dataParent / "casolara-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    int fromChild[2];
    if (pipe(fromChild) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> args = {kProgram, "--headless", "--autoplay", "--assets", kAssets,  "--data-dir",
                                     pattern,  "--seed",     "3",          "--epoch",  "1000000"};
    if (drawEveryFrame) args.push_back("--draw-every-frame");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const auto wallNow = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    if (posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(fromChild[1]);

    Run run;
    int room = 0;
    FILE* out = fdopen(fromChild[0], "r");
    // Sampled as the lines come: the game prints several every simulated second.
    char buffer[4096];
    auto lastSample = start;
    while (fgets(buffer, sizeof buffer, out)) {
        const std::string line = buffer;
        const double simulated = std::strtod(line.c_str(), nullptr);
        if (simulated > run.simulated) {
            run.simulated = simulated;
            run.wall = wallNow();
        }
        if (const auto at = line.find("progress room "); at != std::string::npos)
            room = std::atoi(line.c_str() + at + 14);
        if (line.find("\tsummary ") != std::string::npos) run.finished = true;
        if (std::chrono::steady_clock::now() - lastSample > std::chrono::milliseconds(20)) {
            lastSample = std::chrono::steady_clock::now();
            const double mb = residentMb(pid);
            run.peakMb = std::max(run.peakMb, mb);
            (room >= 3 ? run.peakMbFromRoom3 : run.peakMbBeforeRoom3) =
                std::max(room >= 3 ? run.peakMbFromRoom3 : run.peakMbBeforeRoom3, mb);
        }
        if (drawEveryFrame && wallNow() > kDrawingRunSeconds) {
            kill(pid, SIGKILL);
            break;
        }
    }
    fclose(out);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMb = std::max(run.peakMb, double(usage.ru_maxrss) / 1024.0);  // the kernel's own peak
    std::filesystem::remove_all(pattern);
    return run;
}

std::map<bool, Run>& runs() {
    static std::map<bool, Run> all;
    return all;
}

std::optional<Run>& runInMemory() {
    static std::optional<Run> run;
    return run;
}

void BM_Autoplay(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    for (auto _ : state) {
        const Run run = play(drawing, std::filesystem::temp_directory_path());
        state.SetIterationTime(run.wall);
        runs()[drawing] = run;
        if (!drawing && !run.finished) state.SkipWithError("the bot did not finish the game");
    }
    const Run& r = runs()[drawing];
    state.counters["x_real_time"] = r.wall > 0 ? r.simulated / r.wall : 0;
    state.counters["peak_mb"] = r.peakMb;
}
BENCHMARK(BM_Autoplay)
    ->ArgName("draw_every_frame")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The same game with the store in memory (/dev/shm): what is left when the
// durable saves' waits on the disk are taken away.
void BM_AutoplayStoreInMemory(benchmark::State& state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    for (auto _ : state) {
        runInMemory() = play(false, "/dev/shm");
        state.SetIterationTime(runInMemory()->wall);
    }
}
BENCHMARK(BM_AutoplayStoreInMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [drawing, r] : runs()) {
        const std::string how =
            drawing ? "autoplay, --draw-every-frame" : "autoplay, frames drawn when needed";
        bench::reportFigure({how + " (speed)", r.wall > 0 ? r.simulated / r.wall : 0, "x real time", 0, "",
                             drawing ? ">= 20x" : ">= 1000x"});
        bench::reportFigure({how + " (peak resident)", r.peakMb, "MB", 0, "", "< 200 MB"});
        if (r.peakMbFromRoom3 > 0)  // the cut run may not get that far
            bench::reportFigure({how + " (peak from room 3 on)", r.peakMbFromRoom3, "MB", r.peakMbBeforeRoom3,
                                 "peak before room 3", "flat"});
    }
    if (const auto& m = runInMemory(); m && m->wall > 0)
        bench::reportFigure({"autoplay, frames drawn when needed, store in memory (speed)",
                             m->simulated / m->wall, "x real time", 0, "", ""});
    if (runs().count(false) && runs().count(true) && runs()[true].wall > 0) {
        // Per simulated second, what drawing every frame adds to the bot's own work.
        const double plain = runs()[false].wall / runs()[false].simulated;
        const double drawing = runs()[true].wall / runs()[true].simulated;
        bench::reportFigure({"autoplay --draw-every-frame, share of wall time drawing", 1 - plain / drawing,
                             "of the run", 0, "", ""});
    }
    return 0;
}
