#include "run_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/main_entry.h"

namespace engine {
namespace {

// Keys the parser has to treat as booleans even when their value is written as a number.
const std::vector<std::string> kBoolKeys = {"isFirst"};

TEST(RunOptions, ReadsEveryHarnessOption) {
    // The seed is the largest value 32 unsigned bits can hold; one more is among the rejected
    // lines further down. The repeated --store options have to add up, in the order given, and not
    // replace each other.
    const auto parsed = parseRunOptions({"--headless",
                                         "--script",
                                         "s.txt",
                                         "--data-dir",
                                         "d",
                                         "--assets",
                                         "a",
                                         "--window",
                                         "640x480",
                                         "--seed",
                                         "4294967295",
                                         "--epoch",
                                         "1700000000",
                                         "--trace",
                                         "--draw-every-frame",
                                         "--store",
                                         "TotalGameCoin=1200",
                                         "--store",
                                         "isFirst=1",
                                         "--store",
                                         "Muted=false"},
                                        kBoolKeys);
    // The next line dereferences the options, so a failed parse has to stop the test here and show
    // its error.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const RunOptions& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetDir, "a");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.epoch, 1700000000);
    EXPECT_TRUE(o.trace);
    EXPECT_TRUE(o.drawEveryFrame);
    ASSERT_EQ(o.stores.size(), 3u);
    EXPECT_EQ(o.stores[0].key, "TotalGameCoin");
    EXPECT_FALSE(o.stores[0].isBool);
    EXPECT_EQ(o.stores[0].value, 1200);
    EXPECT_TRUE(o.stores[1].isBool);  // a boolean key: 1 means true
    EXPECT_EQ(o.stores[1].value, 1);
    // Muted is not in kBoolKeys: the word false is enough to make the entry boolean, with 0 as its
    // value.
    EXPECT_TRUE(o.stores[2].isBool);
    EXPECT_EQ(o.stores[2].value, 0);
}

TEST(RunOptions, DefaultsWithoutArguments) {
    const auto parsed = parseRunOptions({}, kBoolKeys);
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->headless);
    // A script of "-" is what stands when no --script is given.
    EXPECT_EQ(parsed.options->script, "-");
    EXPECT_EQ(parsed.options->width, 1024);
    EXPECT_EQ(parsed.options->height, 768);
    EXPECT_FALSE(parsed.options->seed);
}

TEST(RunOptions, TheWindowCanQuitAfterItsFirstFrame) {
    const auto parsed = parseRunOptions({"--quit-after-first-frame"}, kBoolKeys);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->quitAfterFirstFrame);
    EXPECT_FALSE(parsed.options->headless);
}

// The rounds need --autoplay beside them; alone they are rejected, as the next test shows.
TEST(RunOptions, AutoplayTakesRounds) {
    const auto parsed = parseRunOptions({"--headless", "--autoplay", "--rounds", "3"}, kBoolKeys);
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->autoplay);
    EXPECT_EQ(parsed.options->rounds, 3);
}

TEST(RunOptions, RejectsBadCommandLines) {
    // Most lines carry --headless so that they fail for the fault being tested and not for lacking
    // it. The numbers sit just past their limits: 4294967296 is one more than an unsigned 32-bit
    // seed holds, and 2147483648 one more than a signed 32-bit store value. A boolean key takes 1
    // but not 2, a window needs a width above 0, and a script cannot be combined with autoplay.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--headless", "--bogus"},
        {"--headless", "--script"},
        {"--headless", "--seed", "-1"},
        {"--headless", "--seed", "4294967296"},
        {"--headless", "--seed", "12abc"},
        {"--headless", "--epoch", "soon"},
        {"--window", "1024"},
        {"--window", "0x768"},
        {"--window", "axb"},
        {"--headless", "--store", "TotalGameCoin"},
        {"--headless", "--store", "=5"},
        {"--headless", "--store", "TotalGameCoin=lots"},
        {"--headless", "--store", "TotalGameCoin=2147483648"},
        {"--headless", "--store", "isFirst=2"},
        {"--headless", "--rounds", "2"},
        {"--headless", "--autoplay", "--rounds", "0"},
        {"--headless", "--autoplay", "--script", "s.txt"},
        {"--trace"},                                 // a harness option without --headless
        {"--headless", "--quit-after-first-frame"},  // that is for the window
        {"--data-dir"},
    };
    for (const auto& args : bad) {
        // Names the command line in the failure message, since all cases share the same two
        // checks.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        const auto parsed = parseRunOptions(args, kBoolKeys);
        EXPECT_FALSE(parsed.options);
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(RunMain, BadOptionsExitWithCodeTwo) {
    int created = 0;
    GameHooks hooks;
    // Returns no application, as the test expects never to get this far; the counter tells if it
    // did.
    hooks.createApp = [&created]() -> std::unique_ptr<Application> {
        ++created;
        return nullptr;
    };
    // The first case fails in parsing. The other two are well-formed and fail later: one script
    // does not exist, and these hooks have no autoplay function.
    const std::vector<std::vector<std::string>> cases = {
        {"casolara", "--headless", "--window", "big"},
        {"casolara", "--headless", "--script", "/no/such/script.txt"},
        {"casolara", "--headless", "--autoplay"},  // this game has no bot
    };
    // Taken by copy because argv needs writable characters and the cases are const.
    for (auto args : cases) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        EXPECT_EQ(runMain(static_cast<int>(argv.size()), argv.data(), hooks), 2) << args[2];
        // The capture has to be fetched in every round, as GoogleTest allows only one capture of a
        // stream at a time.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("usage:"), std::string::npos);
    }
    EXPECT_EQ(created, 0);  // nothing launched
}

// The desktop's conventions: they print to standard output, exit 0 and launch
// nothing, with or without other options (a window's or the harness's).
TEST(RunMain, HelpAndVersionPrintAndExitWithCodeZero) {
    int created = 0;
    GameHooks hooks;
    hooks.createApp = [&created]() -> std::unique_ptr<Application> {
        ++created;
        return nullptr;
    };
    hooks.version = "Casolara 9.8.7";
    struct Case {
        std::vector<std::string> args;
        std::string printed;  // the start of what is printed
    };
    const std::vector<Case> cases = {
        {{"casolara", "-h"}, "usage: casolara "},
        {{"casolara", "--help"}, "usage: casolara "},
        {{"casolara", "--headless", "-h"}, "usage: casolara "},
        {{"casolara", "--version"}, "Casolara 9.8.7\n"},
        {{"casolara", "--window", "800x600", "--version"}, "Casolara 9.8.7\n"},
        {{"casolara", "--headless", "--version"}, "Casolara 9.8.7\n"},
    };
    // A copy again, for the writable argument strings.
    for (Case c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<char*> argv;
        for (auto& a : c.args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runMain(static_cast<int>(argv.size()), argv.data(), hooks), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Compares only the beginning, because the usage text goes on after the program's name.
        EXPECT_EQ(out.substr(0, c.printed.size()), c.printed) << out;
    }
    EXPECT_EQ(created, 0);

    // With no version set, the last part of the program's path is printed:
    // /some/where/casolara-demo becomes casolara-demo.
    hooks.version.clear();  // a program that names no version: its file name
    // Named strings, so that the pointers in argv stay valid and writable during the call.
    std::string program = "/some/where/casolara-demo", option = "--version";
    char* argv[] = {program.data(), option.data()};
    testing::internal::CaptureStdout();
    EXPECT_EQ(runMain(2, argv, hooks), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "casolara-demo\n");
}

TEST(RunOptions, TheUsageTellsOfHelpAndVersion) {
    const std::string usage = usageText("casolara");
    EXPECT_NE(usage.find("-h|--help"), std::string::npos) << usage;
    EXPECT_NE(usage.find("--version"), std::string::npos) << usage;
}

// The whole usage, as the player reads it after --help or a bad option.
TEST(RunOptions, TheUsageShowsEveryOptionWhereItMayBeGiven) {
    EXPECT_EQ(
        usageText("casolara"),
        "usage: casolara [--data-dir DIR] [--assets DIR] [--window WxH] [--quit-after-first-frame]\n"
        "                [--full-redraw] [--kept-picture] [--report-frames]\n"
        "       casolara -h|--help | --version\n"
        "       casolara --headless [--script FILE|-] [--data-dir DIR] [--assets DIR] [--window WxH]\n"
        "                [--seed N] [--epoch SECONDS] [--trace] [--draw-every-frame] [--plain-render]\n"
        "                [--full-redraw]\n"
        "                [--store KEY=VALUE]... [--autoplay [--rounds N] [--shots DIR] [--monkey SECONDS]]\n"
        "Without --headless the game opens a window (it needs a display).\n"
        "-h, --help prints this; --version the game's name and version.\n"
        "Script commands: wait S, tap X Y, down X Y, move X Y, up X Y, key back, key N,\n"
        "background, foreground, screenshot FILE, store, state, sync, quit.\n");
}

// Each option the usage names is one the parser takes, with an argument
// where the usage shows one.
TEST(RunOptions, TakesEveryOptionTheUsageNames) {
    const std::vector<std::vector<std::string>> named = {
        {"--data-dir", "d"},
        {"--assets", "a"},
        {"--window", "800x600"},
        {"--quit-after-first-frame"},
        {"--full-redraw"},
        {"--kept-picture"},
        {"--report-frames"},
        {"-h"},
        {"--help"},
        {"--version"},
        {"--headless", "--script", "-"},
        {"--headless", "--seed", "7"},
        {"--headless", "--epoch", "0"},
        {"--headless", "--trace"},
        {"--headless", "--draw-every-frame"},
        {"--headless", "--plain-render"},
        {"--headless", "--full-redraw"},
        {"--headless", "--store", "TotalGameCoin=5", "--store", "isFirst=true"},
        {"--headless", "--autoplay", "--rounds", "2", "--shots", "shots", "--monkey", "30"},
    };
    const std::string usage = usageText("casolara");
    for (const auto& args : named) {
        SCOPED_TRACE(args.back());
        for (const auto& a : args) {
            if (a.starts_with("-") && a != "-") {
                EXPECT_NE(usage.find(a), std::string::npos) << a;
            }
        }
        const auto parsed = parseRunOptions(args, kBoolKeys);
        EXPECT_TRUE(parsed.options) << parsed.error;
    }
}

// What the player is told is wrong, before the usage.
TEST(RunOptions, TellsWhatIsWrongWithACommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--window", "axb"}, "bad value for --window: 'axb'"},
        {{"--data-dir", ""}, "bad value for --data-dir: ''"},
        {{"--headless", "--store", "isFirst=2"}, "bad value for --store: 'isFirst=2'"},
        {{"--headless", "--monkey", "0"}, "bad value for --monkey: '0'"},
        {{"--trace", "--rounds", "2"}, "the harness options need --headless"},
        {{"--headless", "--quit-after-first-frame"},
         "--quit-after-first-frame is for the window, not --headless"},
        {{"--headless", "--rounds", "2", "--shots", "s"}, "--rounds needs --autoplay"},
        {{"--headless", "--shots", "s", "--monkey", "5"}, "--shots needs --autoplay"},
        {{"--headless", "--monkey", "5"}, "--monkey needs --autoplay"},
        {{"--headless", "--autoplay", "--script", "s.txt"},
         "--autoplay plays by itself and takes no --script"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseRunOptions(c.args, kBoolKeys);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace engine
