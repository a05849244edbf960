// What the game's window costs while the player only looks: the CPU time
// (user + system, all its threads) of the game's process over a few wall
// seconds, once the screen has settled, as a fraction of one core, on a
// virtual display (Xvfb, no sound device). Four screens in one run of the
// window, reached by clicks: the main screen, room select, the living room
// with nothing bought, and a hidden-object level. Beside each, the same
// window drawing every frame whole (--full-redraw); the two ways are started
// in turns, five runs each.
//
// The clicks go where a headless run of the same route finds the buttons
// (its `state`), so the route follows the game's layout.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "virtual_display.h"

extern char** environ;

namespace {

using engine::testing_support::VirtualDisplay;
using engine::testing_support::XClient;
using namespace std::chrono_literals;

const std::string kProgram = CASOLARA_PROGRAM;
const std::string kAssets = CASOLARA_BENCH_ASSETS;
constexpr int kRuns = 5;
constexpr int kWindowWidth = 1024, kWindowHeight = 768;  // the window's size, the design frame's too
constexpr auto kSettle = 2s;                             // after a screen is reached
constexpr auto kMeasured = 3s;

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "casolara-rest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The headless game fed `script`: what it printed.
std::string headlessOutput(const std::filesystem::path& data, const std::string& script) {
    const std::filesystem::path scriptFile = benchFolder() / "route.txt";
    std::ofstream(scriptFile) << script;
    const std::filesystem::path outFile = benchFolder() / "route-out.txt";
    std::vector<std::string> args = {kProgram,     "--headless",  "--assets", kAssets,
                                     "--data-dir", data.string(), "--script", scriptFile.string()};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    std::vector<char*> argv = pointersTo(args);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    waitpid(pid, nullptr, 0);
    std::ifstream in(outFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The `state` fields the output's last state printed.
std::map<std::string, std::string> lastState(const std::string& output) {
    std::map<std::string, std::string> fields;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream parts(line);
        std::string time, kind, name, value;
        if (!std::getline(parts, time, '\t') || !std::getline(parts, kind, '\t') || kind != "state") continue;
        std::getline(parts, name, '\t');
        std::getline(parts, value);
        fields[name] = value;
    }
    return fields;
}

// One screen of the route: the button that leads to it from the one before
// (none for the first), and the seconds it takes to come in.
struct Step {
    std::string button;
    double seconds;
    std::string screenName;  // for the figure
};

const std::vector<std::vector<Step>> kRoute = {
    {{"", 2.5, "main screen"}},
    {{"play_btn", 2.5, "room select"}},
    {{"room1", 2.6, "a room (the living room, nothing bought)"}},
    // Too few coins for the first item: its pop-up offers a hidden-object level.
    {{"thumb1", 0.6, ""}, {"popup_play", 2.5, "a hidden-object level"}},
};

// Where the route clicks, in the window's pixels (origin top left), found
// by walking it headless; empty when the game did not follow it.
struct Click {
    int x, y;
    double secondsAfter;
};

std::vector<std::vector<Click>> learnRoute(const std::filesystem::path& seededData) {
    std::vector<std::vector<Click>> route;
    std::string script;
    for (const std::vector<Step>& screen : kRoute) {
        std::vector<Click> clicks;
        for (const Step& step : screen) {
            if (step.button.empty()) {
                script += "wait " + std::to_string(step.seconds) + "\n";
                continue;
            }
            const std::filesystem::path data = benchFolder() / "route-data";
            std::filesystem::remove_all(data);
            std::filesystem::copy(seededData, data);
            const auto state = lastState(headlessOutput(data, script + "state\nquit\n"));
            const auto found = state.find(step.button);
            if (found == state.end()) return {};
            double x = 0, y = 0;
            std::istringstream(found->second) >> x >> y;
            clicks.push_back({int(x), kWindowHeight - int(y), step.seconds});
            script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait " +
                      std::to_string(step.seconds) + "\n";
        }
        route.push_back(clicks);
    }
    return route;
}

// User + system CPU seconds of process `pid` so far, all its threads.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');  // the command name may hold spaces
    if (end == std::string::npos) return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// The game's window on `display`, for as long as it lives.
class GameWindow {
public:
    GameWindow(const std::string& display, const std::filesystem::path& data, bool fullRedraw) {
        std::vector<std::string> args = {kProgram, "--assets", kAssets, "--data-dir", data.string()};
        if (fullRedraw) args.push_back("--full-redraw");
        std::vector<std::string> environment = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
                !entry.starts_with("SDL_AUDIODRIVER=") && !entry.starts_with("SDL_VIDEODRIVER="))
                environment.push_back(entry);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv = pointersTo(args), envp = pointersTo(environment);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameWindow() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

// The fraction of a core the process used over kMeasured.
double coreShare(pid_t pid) {
    const auto start = std::chrono::steady_clock::now();
    const double before = cpuSeconds(pid);
    std::this_thread::sleep_for(kMeasured);
    const double after = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (after - before) / wall;
}

std::string samplesName(std::size_t screen, bool fullRedraw) {
    return std::to_string(screen) + (fullRedraw ? " whole" : " parts");
}

// One window walked along the route, each screen measured at rest; false when it never opened.
bool measureRun(const std::string& display, const std::filesystem::path& seededData,
                const std::vector<std::vector<Click>>& route, bool fullRedraw) {
    const std::filesystem::path data = benchFolder() / (fullRedraw ? "data-whole" : "data-parts");
    std::filesystem::remove_all(data);
    std::filesystem::copy(seededData, data);
    GameWindow game(display, data, fullRedraw);
    XClient x(display);
    const unsigned long window = game.pid() > 0 && x.isOpen() ? x.findWindow("Casolara", 30s) : 0;
    if (window == 0)
        std::fprintf(stderr, "no game window (process %d, X client %s)\n", int(game.pid()),
                     x.isOpen() ? "open" : "not open");
    if (window == 0) return false;
    for (std::size_t screen = 0; screen < route.size(); ++screen) {
        for (const Click& click : route[screen]) {
            x.click(window, click.x, click.y);
            std::this_thread::sleep_for(std::chrono::duration<double>(click.secondsAfter));
        }
        if (screen == 0) std::this_thread::sleep_for(std::chrono::duration<double>(kRoute[0][0].seconds));
        std::this_thread::sleep_for(kSettle);
        bench::samplesOf(samplesName(screen, fullRedraw)).push_back(coreShare(game.pid()));
    }
    return true;
}

void BM_WindowAtRest(benchmark::State& state) {
    const std::filesystem::path seeded = benchFolder() / "seeded";
    // The first start's seeding skipped, no coins: the first item's thumbnail opens the pop-up.
    {
        std::vector<std::string> args = {kProgram,     "--headless",      "--assets", kAssets,
                                         "--data-dir", seeded.string(),   "--store",  "isFirst=1",
                                         "--store",    "TotalGameCoin=0", "--store",  "OpenLevelNo=3",
                                         "--script",   "/dev/null"};
        std::vector<char*> argv = pointersTo(args);
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
        posix_spawn_file_actions_destroy(&actions);
        waitpid(pid, nullptr, 0);
    }
    const std::vector<std::vector<Click>> route = learnRoute(seeded);
    if (route.size() != kRoute.size()) {
        state.SkipWithError("the headless game did not follow the route: a button was not found");
        return;
    }
    VirtualDisplay display(1280, 800);
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed: no window figures");
        return;
    }
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run)
            for (bool fullRedraw : {false, true})
                if (!measureRun(display.name(), seeded, route, fullRedraw))
                    state.SkipWithError("the game's window did not open");
    }
}
BENCHMARK(BM_WindowAtRest)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (std::size_t screen = 0; screen < kRoute.size(); ++screen) {
        const std::vector<double>& parts = bench::samplesOf(samplesName(screen, false));
        const std::vector<double>& whole = bench::samplesOf(samplesName(screen, true));
        if (parts.empty()) continue;
        bench::reportFigure({"window at rest, " + kRoute[screen].back().screenName + " (fraction of a core)",
                             bench::medianOf(parts), "of a core", bench::medianOf(whole),
                             "full redraw every frame (--full-redraw)", "<= 0.15, <= 0.2x"},
                            bench::spreadOf(parts, "of a core"));
    }
    std::filesystem::remove_all(benchFolder());
    return 0;
}
