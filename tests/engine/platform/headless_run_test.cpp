// The harness driving the demo screen headless, in process.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo_app.h"
#include "demo_run.h"
#include "engine/core/events.h"
#include "engine/platform/main_entry.h"
#include "harness_script.h"

namespace engine {
namespace {

using testing_support::DemoFolder;
using testing_support::DemoRunResult;

std::string dump(const DemoRunResult& r) {
    return "stdout:\n" + r.out + "stderr:\n" + r.err;
}

// Taps are given in design coordinates (1024 x 768), so the same script has to give the same
// result in a half-size and in a square window. The button covers x 412 to 612 and y 160 to 240,
// which makes (600, 230) a hit near its corner and (100, 700) a clear miss.
TEST(HeadlessRun, TapHitsTheButtonAtAnyWindowSize) {
    DemoFolder folder;
    for (const char* window : {"1024x768", "512x384", "800x800"}) {
        SCOPED_TRACE(window);
        // The button is 200 x 80 around (512, 200); the second tap misses it.
        const auto r = folder.run({"--window", window}, "tap 512 200\ntap 100 700\ntap 600 230\nstate\n");
        EXPECT_EQ(r.exitCode, 0) << dump(r);
        EXPECT_TRUE(r.hasLine("0.033\tlog\tdemo tap 1")) << dump(r);  // down in frame 1, up in frame 2
        // Each tap takes two frames of 1/60 s. The third tap is released in frame 6, at 0.100, and
        // logs as tap 2 because the miss before it used two frames but counted nothing.
        EXPECT_TRUE(r.hasLine("0.100\tlog\tdemo tap 2")) << dump(r);
        // hasLine matches a line with its time column, while linesOf matches and returns what
        // follows the time, so this list holds at any clock reading. The ticks are still 0 because
        // the run is only 0.1 s old and the demo first ticks at 1.000.
        EXPECT_EQ(
            r.linesOf("state\t"),
            (std::vector<std::string>{"state\tscreen\tDemoLayer", "state\ttextures\t3", "state\tscenes\t1",
                                      "state\ttaps\t2", "state\tticks\t0", "state\tbutton\t512.00 200.00"}));
    }
}

TEST(HeadlessRun, WaitAdvancesTheSimulatedClockExactly) {
    DemoFolder folder;
    // The waits add up: 1, then 1.25, then 3.25 s. The demo ticks once per simulated second, so
    // ticks 2 and 3 both fall inside the last wait, while the syncs print the clock as it stands
    // between commands.
    const auto r = folder.run({}, "wait 1\nsync\nwait 0.25\nsync\nwait 2\nsync\n");
    EXPECT_TRUE(r.hasLine("0.000\tlog\tdemo runs 1")) << dump(r);
    EXPECT_TRUE(r.hasLine("1.000\tlog\tdemo tick 1")) << dump(r);
    EXPECT_TRUE(r.hasLine("1.000\tsync")) << dump(r);
    EXPECT_TRUE(r.hasLine("1.250\tsync")) << dump(r);
    EXPECT_TRUE(r.hasLine("2.000\tlog\tdemo tick 2")) << dump(r);
    EXPECT_TRUE(r.hasLine("3.000\tlog\tdemo tick 3")) << dump(r);
    EXPECT_TRUE(r.hasLine("3.250\tsync")) << dump(r);
    EXPECT_EQ(r.linesOf("log\tdemo tick").size(), 3u);
}

// Reads one pixel as RGB, with y counted down from the top row. The caller keeps x and y inside
// the image, as nothing here checks them.
Color3B pixelAt(SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    // Rows are pitch bytes apart, which can be more than width times pixel size because SDL may
    // pad them.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    // Copies just the bytes of one pixel, so a three-byte format neither reads past the end of the
    // last row nor needs aligned access. The bytes not copied stay zero.
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

// Allows each channel to be off by two steps out of 255: a wanted 100 passes from 98 to 102.
void expectColourNear(Color3B got, Color3B want) {
    EXPECT_NEAR(got.r, want.r, 2);
    EXPECT_NEAR(got.g, want.g, 2);
    EXPECT_NEAR(got.b, want.b, 2);
}

// At half size the button covers x 206 to 306 and, counted down from the top, y 264 to 304. A
// picture saved upside down would show it at y 80 to 120 instead, so the probe at (225, 100) would
// then meet the button's colour and fail.
TEST(HeadlessRun, ScreenshotIsAPngOfTheWindowShowingTheScene) {
    DemoFolder folder;
    const auto shot = folder.root() / "shot.png";
    const auto r = folder.run({"--window", "512x384"}, "wait 0.1\nscreenshot " + shot.string() + "\n");
    // A screenshot that failed leaves an error line in the output. Stopping here shows that output
    // instead of a less telling load error below.
    ASSERT_TRUE(r.linesOf("error\t").empty()) << dump(r);
    SDL_Surface* image = IMG_Load(shot.c_str());
    // Has to be an ASSERT: the checks below dereference the surface.
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 512);
    EXPECT_EQ(image->h, 384);
    // Design (512, 200) is the button's centre: window pixel (256, 384 - 100).
    expectColourNear(pixelAt(image, 256, 284), testing_support::kButtonColour);
    // The same x mirrored to the top half, and a far corner, show the background.
    expectColourNear(pixelAt(image, 225, 100), testing_support::kBackgroundColour);
    expectColourNear(pixelAt(image, 2, 381), testing_support::kBackgroundColour);
    SDL_FreeSurface(image);
}

// The demo adds one to demo_runs at launch and logs the result, so a stored 41 shows as 42 only if
// the option was written before the game read its store.
TEST(HeadlessRun, StoreOptionWritesTheStoreBeforeLaunch) {
    DemoFolder folder;
    const auto first = folder.run({"--store", "demo_runs=41", "--store", "demo_flag=1"}, "store\n");
    EXPECT_TRUE(first.hasLine("0.000\tlog\tdemo runs 42")) << dump(first);
    EXPECT_TRUE(first.hasLine("0.000\tlog\tdemo flag true")) << dump(first);
    // The listing comes in key order, not in the order of the options, and the flag given as 1 is
    // kept as a boolean and printed as true.
    EXPECT_EQ(first.linesOf("store\t"),
              (std::vector<std::string>{"store\tdemo_flag\ttrue", "store\tdemo_runs\t42"}));
    // The next run reads what this one saved.
    const auto second = folder.run({}, "");
    // Same folder, no --store this time: 41 from the option plus one for each of two launches
    // gives 43.
    EXPECT_TRUE(second.hasLine("0.000\tlog\tdemo runs 43")) << dump(second);
}

TEST(HeadlessRun, PrintsTheWarningsOfTheLaunchAtTimeZero) {
    DemoFolder folder;
    // No run has happened yet in this folder, so the data directory has to be made before a file
    // can be put in it.
    std::filesystem::create_directories(folder.data());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the run reads it.
    std::ofstream(folder.data() / "settings.txt") << "not a settings file\n";
    const auto r = folder.run({}, "");
    // The warning belongs to the run's timed lines on standard output, so standard error stays
    // empty.
    EXPECT_EQ(r.err, "");
    const auto warnings = r.linesOf("warn\tsettings file ");
    ASSERT_EQ(warnings.size(), 1u) << dump(r);
    EXPECT_NE(warnings[0].find("is unusable (bad header); kept it as "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("settings.txt.corrupt-1"), std::string::npos) << warnings[0];
    // rfind with position 0 can match only at the very start, which makes this a prefix test:
    // nothing may be printed before the warning.
    EXPECT_EQ(r.out.rfind("0.000\twarn\tsettings file ", 0), 0u) << "the first line of the run" << dump(r);
}

// The three runs share one folder, so their run counts differ. Only the random line is compared,
// and that has to depend on the seed alone.
TEST(HeadlessRun, SeedMakesTheRandomNumbersRepeat) {
    DemoFolder folder;
    const auto a = folder.run({"--seed", "7"}, "").linesOf("log\tdemo random");
    const auto b = folder.run({"--seed", "7"}, "").linesOf("log\tdemo random");
    const auto c = folder.run({"--seed", "8"}, "").linesOf("log\tdemo random");
    // Without this check, two runs that logged no random line would compare as equal and pass.
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The game's clock starts at the given epoch, separate from the simulated time in the first
// column, which still starts at 0.000.
TEST(HeadlessRun, EpochSetsTheGameClock) {
    DemoFolder folder;
    const auto r = folder.run({"--epoch", "1000"}, "");
    EXPECT_TRUE(r.hasLine("0.000\tlog\tdemo time 1000")) << dump(r);
}

// The simulated clock runs on in the background, but the scene's timer does not. The first state
// is read at 2.5 s with only 0.5 s of frames behind it; the second at 3.1 s, after 1.1 s of
// frames.
TEST(HeadlessRun, BackgroundStopsFramesUntilForeground) {
    DemoFolder folder;
    const auto r = folder.run({}, "wait 0.5\nbackground\nwait 2\nstate\nforeground\nwait 0.6\nstate\n");
    const auto states = r.linesOf("state\tticks");
    ASSERT_EQ(states.size(), 2u) << dump(r);
    EXPECT_EQ(states[0], "state\tticks\t0");  // the timer held still in the background
    EXPECT_EQ(states[1], "state\tticks\t1");
    // 0.5 s of frames before, 0.5 s more after coming back at 2.5 s.
    EXPECT_TRUE(r.hasLine("3.000\tlog\tdemo tick 1")) << dump(r);
}

// A key takes one frame, so the two keys log at 1/60 and 2/60 s. The back key reaches the scene as
// key 6, and ending the game this way is a normal end with exit code 0.
TEST(HeadlessRun, KeysReachTheSceneAndTheGameEndingEndsTheRun) {
    DemoFolder folder;
    const auto r = folder.run({}, "key 5\nkey back\nsync\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.hasLine("0.017\tlog\tdemo key 5")) << dump(r);
    EXPECT_TRUE(r.hasLine("0.033\tlog\tdemo key 6")) << dump(r);
    EXPECT_TRUE(r.linesOf("sync").empty()) << dump(r);  // the back key ended the game
}

// Covers three kinds of failure: an unknown command, an argument that is no number and a file that
// cannot be written. Each is echoed as it was written, and none of them changes the exit code.
TEST(HeadlessRun, BadLinesAreReportedAndTheRunGoesOnUntilQuit) {
    DemoFolder folder;
    const auto r = folder.run({}, "bogus 1\nwait soon\nscreenshot /no/such/folder/x.png\nsync\nquit\nsync\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.linesOf("error\t"), (std::vector<std::string>{"error\tbogus 1", "error\twait soon",
                                                              "error\tscreenshot /no/such/folder/x.png"}))
        << dump(r);
    EXPECT_EQ(r.linesOf("sync").size(), 1u);  // the one before quit
}

// A bad line is printed back as the settings store prints a refused key:
// its control bytes escaped, so that a NUL or a terminal's escape sequence
// neither cuts the line a driver reads nor reaches its terminal raw.
TEST(HeadlessRun, AnErrorLineShowsTheControlBytesOfItsLineEscaped) {
    DemoFolder folder;
    const std::string bad("tap 1\0 2\x1b[2J\x7f\tend\x01", 18);
    const auto r = folder.run({}, bad + "\nwait 1\x02\nsync\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.linesOf("error\t"), (std::vector<std::string>{"error\ttap 1\\x00 2\\x1b[2J\\x7f\\x09end\\x01",
                                                              "error\twait 1\\x02"}))
        << dump(r);
    EXPECT_EQ(r.linesOf("sync").size(), 1u);
}

// `wait 1e17` once ran frames for ages and `wait 1e308` overflowed to nothing.
TEST(HeadlessRun, WaitsOutsideZeroToADayAreErrorsAndTakeNoTime) {
    DemoFolder folder;
    // A day is 86400 s, so 86400.5 lies just beyond the limit. The nan needs its own case because
    // every ordering comparison with it is false: it is neither below zero nor above a day.
    const auto r = folder.run({}, "wait 1e308\nwait 86400.5\nwait nan\nwait 1e17\nsync\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.linesOf("error\t"), (std::vector<std::string>{"error\twait 1e308", "error\twait 86400.5",
                                                              "error\twait nan", "error\twait 1e17"}))
        << dump(r);
    // The clock still reads zero, so none of the four refused waits ran a single frame.
    EXPECT_TRUE(r.hasLine("0.000\tsync")) << dump(r);
}

// A line of a gigabyte once took a gigabyte: the run ends at the line, with exit code 2.
TEST(HeadlessRun, ALineLongerThanTheLongestEndsTheRunWithAnError) {
    DemoFolder folder;
    const auto r = folder.run({}, "sync\n" + std::string(kMaxScriptLineBytes + 1, 'x') + "\nsync\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(
        r.linesOf("error\t"),
        std::vector<std::string>{"error\tscript line 2 is longer than 65536 bytes: the run ends there"});
    EXPECT_EQ(r.linesOf("sync").size(), 1u) << "nothing after the long line runs";
}

// On a full disk the screenshot once failed with no word of it.
TEST(HeadlessRun, AScreenshotThatCannotBeWrittenWholeIsAnError) {
    // On Linux this device opens normally but fails writes with "no space left", so the error can
    // be noticed only while writing or closing.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    DemoFolder folder;
    const auto r = folder.run({}, "wait 0.1\nscreenshot /dev/full\nsync\n");
    EXPECT_EQ(r.linesOf("error\t"), std::vector<std::string>{"error\tscreenshot /dev/full"}) << dump(r);
    EXPECT_EQ(r.linesOf("sync").size(), 1u) << "the run goes on";
}

// What the program makes of --script: a folder once ran as an empty script
// (exit 0), /dev/zero as a script grew without end.
TEST(HeadlessRun, AScriptThatIsAFolderOrHasNoLineEndsIsRefusedWithExitCode2) {
    DemoFolder folder;
    const struct {
        std::string script;
        const char* said;  // on stderr for a script refused before the run, else on stdout
        bool beforeTheRun;
    } cases[] = {
        {folder.root().string(), "cannot read the script", true},
        {"/dev/zero", "error\tscript line 1 is longer than 65536 bytes: the run ends there", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Calls runMain directly because the --script argument itself is under test here.
        std::vector<std::string> args = {
            "casolara",   "--headless",           "--assets", folder.assets().string(),
            "--data-dir", folder.data().string(), "--script", c.script};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not grow or go away while argv
        // is in use.
        for (std::string& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runMain(int(argv.size()), argv.data(), demo::makeDemoHooks());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        // The folder is refused before any game starts, hence standard error. The endless line is
        // found only while the script is being read, so it is reported as a line of the run.
        const std::string& where = c.beforeTheRun ? err : out;
        EXPECT_NE(where.find(c.said), std::string::npos) << "stdout:\n" << out << "stderr:\n" << err;
    }
}

// The scene line is stamped 0.017, not 0.000: a scene takes effect with the first frame, not at
// launch.
TEST(HeadlessRun, TraceNamesEachSceneAsItTakesEffect) {
    DemoFolder folder;
    const auto traced = folder.run({"--trace"}, "wait 0.1\n");
    EXPECT_TRUE(traced.hasLine("0.017\tscene\tDemoLayer")) << dump(traced);
    const auto plain = folder.run({}, "wait 0.1\n");
    EXPECT_TRUE(plain.linesOf("scene\t").empty()) << dump(plain);
}

TEST(HeadlessRun, AutoplayDrivesTheGameThroughTheSameInputAndClock) {
    DemoFolder folder;
    GameHooks hooks = demo::makeDemoHooks();
    StateFields seen;
    std::vector<std::string> observed;
    // The bot captures the test's locals by reference, which holds because folder.run calls it
    // before returning. Its return value becomes the exit code.
    hooks.autoplay = [&](HarnessControl& control, const AutoplayOptions&) {
        // Set before the first tap, so that lines logged by the taps are seen too.
        control.observeLines([&](std::string_view kind, std::string_view text) {
            if (kind == "log") observed.emplace_back(text);
        });
        control.tap({512, 200});
        control.tap({512, 200});
        control.wait(1.0);
        seen = control.readState();
        control.printLine("bot", "done");
        // Two taps (4 frames) and one second (60 frames) bring the clock to 64/60 = 1.067 for the
        // bot's line. This key takes one frame more, to 1.083, and ends the game.
        control.releaseKey(keys::Back);
        return control.hasEnded() && control.readStore().count("demo_runs") == 1 ? 0 : 1;
    };
    const auto r = folder.run({"--autoplay"}, "", hooks);
    EXPECT_EQ(r.exitCode, 0) << dump(r);
    EXPECT_TRUE(r.hasLine("0.067\tlog\tdemo tap 2")) << dump(r);
    EXPECT_TRUE(r.hasLine("1.083\tlog\tdemo key 6")) << dump(r);
    EXPECT_TRUE(r.hasLine("1.067\tbot\tdone")) << dump(r);
    EXPECT_NE(std::find(observed.begin(), observed.end(), "demo tap 2"), observed.end());
    // Guards the four index accesses below.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"screen", "DemoLayer"}));
    EXPECT_EQ(seen[1].first, "textures");
    EXPECT_EQ(seen[2], (std::pair<std::string, std::string>{"scenes", "1"}));
    EXPECT_EQ(seen[3], (std::pair<std::string, std::string>{"taps", "2"}));
}

// Each round is a game of its own, in its own process and on a fresh store.
TEST(HeadlessRun, AutoplayRoundsPlayOneFreshGameEach) {
    DemoFolder folder;
    GameHooks hooks = demo::makeDemoHooks();
    hooks.autoplay = [](HarnessControl& control, const AutoplayOptions&) {
        control.wait(0.1);
        // A store left over from an earlier round would make this 2 or more, and the round would
        // fail.
        return control.readStore().at("demo_runs") == "1" ? 0 : 1;
    };
    const std::string data = (folder.root() / "rounds").string();
    std::vector<std::string> args = {
        "casolara",   "--headless", "--autoplay", "--rounds", "3", "--assets", folder.assets().string(),
        "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_EQ(runMain(static_cast<int>(argv.size()), argv.data(), hooks), 0);
    for (int k = 1; k <= 3; ++k) {
        // Each round keeps its store in a numbered folder under the data directory, counted from
        // 1.
        std::ifstream settings(data + "/round-" + std::to_string(k) + "/settings.txt");
        std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("demo_runs=1\n"), std::string::npos) << "round " << k << ": " << text;
    }
    // A round that fails makes the run fail.
    hooks.autoplay = [](HarnessControl&, const AutoplayOptions&) { return 3; };
    EXPECT_EQ(runMain(static_cast<int>(argv.size()), argv.data(), hooks), 3);
}

}  // namespace
}  // namespace engine
