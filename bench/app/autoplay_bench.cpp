// The player bot's whole game, headless, as a separate process: simulated
// seconds per wall second and the peak resident size, with frames drawn only
// when needed and with --draw-every-frame (that run is cut after a while of
// wall time: its speed is the simulated time reached over the wall time taken),
// and with the store in memory; five runs of each, in turns, each figure their
// median with its spread.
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
#include <string>
#include <vector>

#include "figures.h"

extern char** environ;

namespace {

const std::string kProgram = CASOLARA_PROGRAM;
const std::string kAssets = CASOLARA_BENCH_ASSETS;
constexpr double kDrawingRunSeconds = 15;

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

// The three ways of playing, one run each a round, in turns (A, B, C, A, B, C ...).
enum class Way { Undrawn, Drawn, InMemory };
constexpr int kRounds = 5;

std::map<Way, std::vector<Run>>& runs() {
    static std::map<Way, std::vector<Run>> all;
    return all;
}

Run playOnce(Way way) {
    switch (way) {
        case Way::Drawn:
            return play(true, std::filesystem::temp_directory_path());
        case Way::InMemory:
            return play(false, "/dev/shm");
        case Way::Undrawn:
            break;
    }
    return play(false, std::filesystem::temp_directory_path());
}

void BM_AutoplayInTurns(benchmark::State& state) {
    std::vector<Way> ways = {Way::Undrawn, Way::Drawn};
    // The store in memory (/dev/shm): what is left when the durable saves'
    // waits on the disk are taken away.
    if (std::filesystem::is_directory("/dev/shm")) ways.push_back(Way::InMemory);
    for (auto _ : state) {
        double wall = 0;
        for (int round = 0; round < kRounds; ++round)
            for (Way way : ways) {
                const Run run = playOnce(way);
                wall += run.wall;
                runs()[way].push_back(run);
                if (way != Way::Drawn && !run.finished)
                    state.SkipWithError("the bot did not finish the game");
            }
        state.SetIterationTime(wall);
    }
}
BENCHMARK(BM_AutoplayInTurns)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

std::vector<double> speedsOf(const std::vector<Run>& rs) {
    std::vector<double> speeds;
    for (const Run& r : rs) speeds.push_back(r.wall > 0 ? r.simulated / r.wall : 0);
    return speeds;
}

std::vector<double> fieldOf(const std::vector<Run>& rs, double Run::*field) {
    std::vector<double> values;
    for (const Run& r : rs)
        if (r.*field > 0) values.push_back(r.*field);
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::map<Way, std::string> names = {
        {Way::Undrawn, "autoplay, frames drawn when needed"},
        {Way::Drawn, "autoplay, --draw-every-frame"},
        {Way::InMemory, "autoplay, frames drawn when needed, store in memory"}};
    const std::map<Way, std::string> targets = {{Way::Undrawn, ">= 1500x"}, {Way::Drawn, ">= 30x"}};
    for (const auto& [way, rs] : runs()) {
        const std::string& how = names.at(way);
        const std::vector<double> speeds = speedsOf(rs);
        bench::reportFigure({how + " (speed)", bench::medianOf(speeds), "x real time", 0, "",
                             targets.count(way) ? targets.at(way) : ""},
                            bench::spreadOf(speeds, "x"));
        if (way == Way::InMemory) continue;
        const std::vector<double> peaks = fieldOf(rs, &Run::peakMb);
        bench::reportFigure({how + " (peak resident)", bench::medianOf(peaks), "MB", 0, "", "< 200 MB"},
                            bench::spreadOf(peaks, "MB"));
        // The cut run may not get to room 3.
        const std::vector<double> late = fieldOf(rs, &Run::peakMbFromRoom3);
        if (!late.empty())
            bench::reportFigure(
                {how + " (peak from room 3 on)", bench::medianOf(late), "MB",
                 bench::medianOf(fieldOf(rs, &Run::peakMbBeforeRoom3)), "peak before room 3", "flat"},
                bench::spreadOf(late, "MB"));
    }
    if (runs().count(Way::Undrawn) && runs().count(Way::Drawn)) {
        // Per simulated second, what drawing every frame adds to the bot's own work.
        const double plain = 1 / bench::medianOf(speedsOf(runs()[Way::Undrawn]));
        const double drawing = 1 / bench::medianOf(speedsOf(runs()[Way::Drawn]));
        bench::reportFigure({"autoplay --draw-every-frame, share of wall time drawing", 1 - plain / drawing,
                             "of the run", 0, "", ""});
    }
    return 0;
}
