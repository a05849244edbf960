// Scene changes over and over, round the rooms: main screen, room select, a
// room, the hidden-object scene through the coin panel's pop-up, back to the
// room, the exit pop-up to room select, the main screen. The texture cache
// and the peak resident memory stay bounded; under LeakSanitizer (the long
// test, on the sanitized build of scripts/lib.sh) nothing leaks.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game_session.h"

using namespace testing_support;

namespace {

constexpr int kRooms = 5;
// Memory a round of five rooms may still add once every room has been shown:
// the variant pictures of the items the awards pay for, and the allocator's
// slack. A picture left behind per scene change (a frame-sized one is 3 MiB)
// passes it within a few rounds.
constexpr long kPeakGrowthAllowedKiB = 24 * 1024;

// The peak resident memory of process `pid` (VmHWM).
long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

struct Figures {
    int sceneChanges = 0;
    int peakTextures = 0;
    long peakAfterFirstRoundKiB = 0;
    long peakKiB = 0;
};

class SceneTour {
public:
    explicit SceneTour(GameSession& game) : game_(game) {}

    // One round from the main screen into `room` and back, buying its offered
    // item with a hidden-object level's award when the award covers it.
    void visit(int room) {
        game_.tap(positionOf(game_.state()["play_btn"]));
        game_.wait(2.5);
        game_.tap(positionOf(game_.state()["room" + std::to_string(room)]));
        game_.wait(2.6);
        auto s = game_.state();
        const std::string offered = s["thumb" + s["next_item"]];
        if (!offered.empty()) {
            game_.tap(positionOf(offered));  // too few coins: the pop-up
            game_.wait(0.6);
            if (game_.state()["popup_open"] == "1") {
                game_.tap(positionOf(game_.state()["popup_play"]));
                game_.wait(1.6);  // the level's touches come on at 1.5 s
                EXPECT_TRUE(playHiddenObjectLevel(game_)) << "room " << room;
                game_.wait(1.8);  // back: the payment, when the award covers it, and the panel
            }
            if (game_.state()["panel_open"] == "1") {
                game_.tap(positionOf(game_.state()["variant1"]));
                game_.wait(0.5);
                game_.tap(positionOf(game_.state()["done_btn"]));
                game_.wait(4);
            }
        }
        game_.tap(positionOf(game_.state()["level_btn"]));
        game_.wait(0.7);
        game_.tap(positionOf(game_.state()["exit_yes"]));
        game_.wait(2);
        game_.run("key back\nwait 2");
        EXPECT_EQ(game_.state()["screen"], "Main_Screen") << "room " << room;
    }

private:
    GameSession& game_;
};

int sceneChanges(const GameSession& game) {
    return static_cast<int>(linesStarting(game.lines(), "scene", "").size());
}

// Goes round the rooms until `changes` scene changes have been made. The cache
// lets go of pictures no scene holds, keeping the last asked within a budget, so
// once every room (and several levels) have been shown its count rises no more:
// it stays within a quarter of the first round's highest.
Figures changeScenes(GameSession& game, int changes) {
    Figures f;
    SceneTour tour(game);
    game.wait(1.2);
    int firstRoundPeak = 0;
    for (int visit = 0; sceneChanges(game) < changes; ++visit) {
        tour.visit(1 + visit % kRooms);
        const int now = std::stoi(game.state()["textures"]);
        if (visit < kRooms) firstRoundPeak = std::max(firstRoundPeak, now);
        if (visit >= kRooms) {
            EXPECT_LE(now, firstRoundPeak + firstRoundPeak / 4)
                << "visit " << visit << ": the cache keeps growing (first round at most " << firstRoundPeak
                << ")";
        }
        f.peakTextures = std::max(f.peakTextures, now);
        if (visit == kRooms - 1) f.peakAfterFirstRoundKiB = peakResidentKiB(game.pid());
        if (::testing::Test::HasFailure()) break;
    }
    f.sceneChanges = sceneChanges(game);
    f.peakKiB = peakResidentKiB(game.pid());
    return f;
}

std::vector<std::string> startingStore() {
    return onGamePack(
        {"--trace", "--store", "isFirst=1", "--store", "OpenLevelNo=5", "--store", "TotalGameCoin=0"});
}

void report(const Figures& f) {
    std::printf(
        "%d scene changes: at most %d pictures in the texture cache; peak resident memory %ld KiB "
        "(%ld KiB after the first round of rooms)\n",
        f.sceneChanges, f.peakTextures, f.peakKiB, f.peakAfterFirstRoundKiB);
    EXPECT_GT(f.peakAfterFirstRoundKiB, 0);
    EXPECT_LE(f.peakKiB, f.peakAfterFirstRoundKiB + kPeakGrowthAllowedKiB);
}

}  // namespace

TEST(SceneChanges, AHundredKeepTheTextureCacheAndPeakMemoryBounded) {
    TempDir data;
    GameSession game(data.path(), startingStore());
    const Figures f = changeScenes(game, 100);
    report(f);
    EXPECT_EQ(game.quit(), 0);
}

// What LeakSanitizer reported at the end of a run of the sanitized game, in
// two kinds: leaks whose every frame but the allocator's lies in a library
// unloaded at exit (Mesa's GL driver), and the others.
struct LeakReport {
    long bytes = 0, allocations = 0;              // with a stack that can be followed
    long driverBytes = 0, driverAllocations = 0;  // from the unloaded driver alone
    bool ours = false;  // a stack of the report runs through the game's or the engine's code
    std::string text;
};

// One leak of the report: "Direct leak of N byte(s) in M object(s) allocated
// from:" and the frames under it.
struct LeakEntry {
    long bytes = 0, allocations = 0;
    bool knownFrame = false;  // a frame, past the allocator's own, in a loaded module
};

void count(const LeakEntry& leak, LeakReport& report) {
    if (leak.allocations == 0) return;
    (leak.knownFrame ? report.bytes : report.driverBytes) += leak.bytes;
    (leak.knownFrame ? report.allocations : report.driverAllocations) += leak.allocations;
}

void readLeaks(std::istream& in, LeakReport& report) {
    LeakEntry leak;
    for (std::string line; std::getline(in, line);) {
        report.text += line + "\n";
        report.ours |= line.find(CASOLARA_SOURCE_DIR) != std::string::npos;
        long bytes = 0, allocations = 0;
        if (std::sscanf(line.c_str(), "%*s leak of %ld byte(s) in %ld object(s)", &bytes, &allocations) ==
            2) {
            count(leak, report);
            leak = {bytes, allocations, false};
        } else if (line.find("    #") == 0 && line.find("    #0 ") != 0) {
            leak.knownFrame |= line.find("(<unknown module>)") == std::string::npos;
        }
    }
    count(leak, report);
}

LeakReport leaksAfter(int changes, const char* program, const std::filesystem::path& logs) {
    const std::string log = (logs / ("leaks-" + std::to_string(changes))).string();
    setenv("LSAN_OPTIONS", ("exitcode=0:log_path=" + log).c_str(), 1);
    LeakReport report;
    {
        TempDir data;
        GameSession game(data.path(), startingStore(), program);
        const Figures f = changeScenes(game, changes);
        std::printf("under the sanitizers, %d scene changes: at most %d pictures cached, peak %ld KiB\n",
                    f.sceneChanges, f.peakTextures, f.peakKiB);
        EXPECT_EQ(game.quit(), 0);
    }
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
        if (entry.path().filename().string().rfind("leaks-" + std::to_string(changes) + ".", 0) != 0)
            continue;
        std::ifstream in(entry.path());
        readLeaks(in, report);
    }
    return report;
}

// The report of a run whose GL driver kept a table (two leaks from the
// unloaded driver alone) and which leaked one object of its own.
TEST(LeakReports, TellTheDriversLeftoversFromLeaksWithAStack) {
    std::istringstream text(std::string(R"(
==4270==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 128 byte(s) in 1 object(s) allocated from:
    #0 0x7ff68eab78d5 in __interceptor_realloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:85
    #1 0x7ff6862bfed5  (<unknown module>)

Indirect leak of 56 byte(s) in 2 object(s) allocated from:
    #0 0x7ff68eab83b7 in __interceptor_calloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:77
    #1 0x7ff686d8edaf  (<unknown module>)

Direct leak of 32 byte(s) in 1 object(s) allocated from:
    #0 0x7ff68eab83b7 in operator new(unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:95
    #1 0x55d1c0a0b1c2 in engine::Node::create() )") +
                            CASOLARA_SOURCE_DIR +
                            R"(/engine/render/node.cpp:12
    #2 0x7ff686d8edaf  (<unknown module>)

SUMMARY: AddressSanitizer: 216 byte(s) leaked in 4 allocation(s).
)");
    LeakReport report;
    readLeaks(text, report);
    EXPECT_EQ(report.driverBytes, 184);
    EXPECT_EQ(report.driverAllocations, 3);
    EXPECT_EQ(report.bytes, 32);
    EXPECT_EQ(report.allocations, 1);
    EXPECT_TRUE(report.ours);
}

// The sanitized build (CASOLARA_SANITIZED_BINARY, set by scripts/test --long).
// A leak of the game's would grow with the scene changes and name its code:
// a thousand must leave exactly what twenty leave, none of it ours. Mesa's GL
// driver may keep a small table for the life of the process, or not,
// depending on how its threads ran; it is unloaded at exit, so LeakSanitizer
// reports it from an unknown module: that part must stay small, not equal.
TEST(SceneChangesLong, AThousandUnderLeakSanitizerLeakNothing) {
    if (!longTestsAsked()) GTEST_SKIP() << "a long test: scripts/test --long runs it";
    const char* program = std::getenv("CASOLARA_SANITIZED_BINARY");
    ASSERT_NE(program, nullptr)
        << "set CASOLARA_SANITIZED_BINARY to the sanitized build's game (scripts/test --long)";
    setenv("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=16", 1);
    setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 1);
    TempDir logs;
    const LeakReport few = leaksAfter(20, program, logs.path());
    const LeakReport many = leaksAfter(1000, program, logs.path());
    EXPECT_EQ(many.bytes, few.bytes) << many.text;
    EXPECT_EQ(many.allocations, few.allocations) << many.text;
    EXPECT_LE(many.bytes + many.driverBytes, 1024) << many.text;
    EXPECT_LE(many.driverAllocations, 16) << "the driver's leftovers grow with the scene changes\n"
                                          << many.text;
    EXPECT_FALSE(many.ours) << many.text;
}
