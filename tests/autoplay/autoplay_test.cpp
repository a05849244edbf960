// The player bot and the monkey, through the headless game on the generated
// pack: a whole game played to its end from a fresh store and from one saved
// halfway, and seeded random play over every screen with the invariants held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_session.h"
#include "harness_run.h"

using namespace testing_support;

namespace {

std::string summaryOf(const HarnessResult& run) {
    for (const auto& text : run.textsOf("autoplay"))
        if (text.rfind("summary ", 0) == 0) return text;
    return "";
}

// A number the summary gives, such as "hint packs 3".
int summaryNumber(const std::string& summary, const std::string& name) {
    const auto at = summary.find(name + " ");
    return at == std::string::npos ? -1 : std::atoi(summary.c_str() + at + name.size() + 1);
}

std::string dump(const HarnessResult& run) {
    std::string out;
    for (const auto& l : run.lines)
        if (l.kind == "autoplay" || l.kind == "monkey" || l.kind == "warn")
            out += l.kind + " " + l.text + "\n";
    return out;
}

// Seconds of simulated play for the monkey: a few minutes by default,
// hours with the long tests.
double monkeySeconds() {
    return longTestsAsked() ? 3 * 3600 : 600;
}

}  // namespace

TEST(Autoplay, PlaysTheWholeGameFromAFreshStore) {
    TempDir data;
    const auto run = runWithoutScript(data.path(), onGamePack({"--autoplay"}));
    EXPECT_EQ(run.exitCode, 0) << dump(run);
    const std::string summary = summaryOf(run);
    EXPECT_NE(summary.find("items bought 50"), std::string::npos) << summary;
    // Every item's price, and 200 for each hint pack bought.
    EXPECT_EQ(summaryNumber(summary, "spent"), 46500 + 200 * summaryNumber(summary, "hint packs")) << summary;
    EXPECT_GE(summaryNumber(summary, "sub-levels"), 89) << "the wrap after level 30 is passed once";
    for (const auto& [key, value] : run.storeEntries()) ADD_FAILURE() << "unexpected store line " << key;
    const auto after = runHarness(data.path(), "store\n");
    for (const auto& [key, value] : after.storeEntries()) {
        if (key.rfind("LevelItemComplete", 0) == 0 || key == "OpenLevelNo") {
            EXPECT_EQ(value, key == "OpenLevelNo" ? "5" : "10") << key;
        }
    }
}

TEST(Autoplay, GoesOnFromAGameSavedHalfway) {
    TempDir data;
    const auto run = runWithoutScript(
        data.path(),
        onGamePack({"--autoplay", "--store", "isFirst=1", "--store", "TotalGameCoin=300", "--store",
                    "OpenLevelNo=4", "--store", "LevelItemComplete1=10", "--store", "LevelItemComplete2=10",
                    "--store", "LevelItemComplete3=10", "--store", "LevelItemComplete4=6", "--store",
                    "HiddenLevelNo=29", "--store", "HiddenSubLevelNo=3"}));
    EXPECT_EQ(run.exitCode, 0) << dump(run);
    EXPECT_NE(summaryOf(run).find("items bought 14"), std::string::npos) << summaryOf(run);
}

TEST(Monkey, RandomPlayOverEveryScreenKeepsEveryInvariant) {
    for (const char* seed : {"101", "202"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        TempDir data;
        const auto run = runWithoutScript(
            data.path(),
            onGamePack({"--autoplay", "--monkey", std::to_string(int(monkeySeconds())), "--seed", seed}));
        EXPECT_EQ(run.exitCode, 0) << dump(run);
        ASSERT_FALSE(run.textsOf("monkey").empty());
        EXPECT_EQ(run.textsOf("monkey").back().rfind("done: ", 0), 0u) << dump(run);
    }
}

// The long tests, on the sanitized build (CASOLARA_SANITIZED_BINARY): hours of
// random play with AddressSanitizer and UndefinedBehaviorSanitizer watching.
// A report ends the game at once with a non-zero exit.
TEST(MonkeyLong, HoursOfRandomPlayUnderTheSanitizersFindNothing) {
    if (!longTestsAsked()) GTEST_SKIP() << "a long test: scripts/test --long runs it";
    const char* program = std::getenv("CASOLARA_SANITIZED_BINARY");
    ASSERT_NE(program, nullptr) << "set CASOLARA_SANITIZED_BINARY (scripts/test --long builds it)";
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0", 1);
    setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 1);
    for (const char* seed : {"11", "22", "33"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        TempDir data;
        GameSession game(data.path(), onGamePack({"--autoplay", "--monkey", "3600", "--seed", seed}),
                         program);
        const int code = game.quit();
        EXPECT_EQ(code, 0) << "a sanitizer report or a broken invariant; run again with --seed " << seed;
        bool done = false;
        for (const auto& line : game.lines())
            done |= line.kind == "monkey" && line.text.rfind("done: ", 0) == 0;
        EXPECT_TRUE(done);
    }
}
