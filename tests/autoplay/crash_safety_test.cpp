// The game killed at random moments (SIGKILL: no chance to save anything) while
// the player bot plays it, and started again on the same store each time: the
// store always parses, the balance is 500 plus the landed awards less the
// landed payments, and the progress is consistent; after the last kill the
// game still plays to its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "harness_run.h"
#include "room_table.h"

using namespace testing_support;

namespace {

int killsToMake() {
    return longTestsAsked() ? 200 : 20;
}

struct PlayedRun {
    std::vector<OutputLine> lines;
    bool killed = false;
};

// The bot playing on `data`, killed after `wallMilliseconds` (or left to
// finish when 0). Its output goes to a file, so a full pipe never holds it up.
PlayedRun playAndKill(const std::filesystem::path& data, int seed, int wallMilliseconds) {
    const std::string out = (data / "run.out").string();
    std::vector<std::string> args = {gameProgram(),        "--headless",  "--autoplay",
                                     "--data-dir",         data.string(), "--seed",
                                     std::to_string(seed), "--epoch",     "1000000"};
    for (const auto& a : onGamePack()) args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    PlayedRun run;
    if (wallMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wallMilliseconds));
        run.killed = kill(child, SIGKILL) == 0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!run.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ADD_FAILURE() << "the bot failed";
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) run.lines.push_back(parseOutputLine(line));
    return run;
}

std::map<std::string, int> storedNumbers(const std::filesystem::path& data) {
    std::map<std::string, int> values;
    std::ifstream in(data / "settings.txt");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string value = line.substr(eq + 1);
        values[line.substr(0, eq)] = value == "true" ? 1 : value == "false" ? 0 : std::atoi(value.c_str());
    }
    return values;
}

// What must hold of the store as a kill left it.
void expectConsistentProgress(const std::map<std::string, int>& s, const std::string& when) {
    const int open = s.count("OpenLevelNo") ? s.at("OpenLevelNo") : 1;
    EXPECT_GE(open, 1) << when;
    EXPECT_LE(open, 5) << when;
    for (int room = 1; room <= 5; ++room) {
        const std::string count = "LevelItemComplete" + std::to_string(room);
        const int done = s.count(count) ? s.at(count) : 0;
        EXPECT_GE(done, 0) << when << " " << count;
        EXPECT_LE(done, 10) << when << " " << count;
        if (room < open) {
            EXPECT_EQ(done, 10) << when << ": room " << room << " is not finished, room " << open << " open";
        }
        if (done > 0 && room > open) ADD_FAILURE() << when << ": room " << room << " has items but is locked";
        // Every complete item can be seen: a look of its own, or its default one.
        for (int item = 1; item <= done; ++item) {
            const std::string apply = "LevelItemApply" + std::to_string(room) + "_" + std::to_string(item);
            const int variant = s.count(apply) ? s.at(apply) : 0;
            EXPECT_GE(variant, 0) << when << " " << apply;
            EXPECT_LE(variant, 3) << when << " " << apply;
            if (!hasDefaultLook(*findRoomTable(room), item)) {
                EXPECT_GE(variant, 1) << when << " " << apply;
            }
        }
    }
    const int level = s.count("HiddenLevelNo") ? s.at("HiddenLevelNo") : 0;
    const int sublevel = s.count("HiddenSubLevelNo") ? s.at("HiddenSubLevelNo") : 0;
    EXPECT_TRUE(level >= 0 && level <= 30 && sublevel >= 0 && sublevel <= 3) << when;
}

}  // namespace

TEST(CrashSafety, KillsAtRandomMomentsLoseNothingThatLandedAndLeaveTheGameFinishable) {
    TempDir data;
    std::mt19937 random(20261224);
    int balance = 500;  // as the coin steps that landed say
    int kills = 0;
    for (int k = 0; k < killsToMake(); ++k) {
        const std::string when = "after kill " + std::to_string(k + 1);
        const PlayedRun run =
            playAndKill(data.path(), 1000 + k, std::uniform_int_distribution<int>(30, 400)(random));
        for (const auto& l : run.lines) {
            if (l.kind == "warn" && l.text.find("settings file") != std::string::npos)
                ADD_FAILURE() << when << ": the store did not parse: " << l.text;
            if (l.kind == "autoplay" && l.text.rfind("FAILED", 0) == 0)
                ADD_FAILURE() << when << ": " << l.text;
        }
        int logged = balance;
        for (const auto& l : run.lines)
            if (l.kind == "log" && l.text.rfind("Total_Coin---", 0) == 0)
                logged = std::atoi(l.text.c_str() + 13);
        const auto stored = storedNumbers(data.path());
        // A coin step saves, then logs: the kill may fall between the two.
        const int saved = stored.count("TotalGameCoin") ? stored.at("TotalGameCoin") : 500;
        EXPECT_LE(std::abs(saved - logged), 100) << when << ": saved " << saved << ", logged " << logged;
        expectConsistentProgress(stored, when);
        balance = saved;
        kills += run.killed;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(kills, killsToMake());
    const PlayedRun last = playAndKill(data.path(), 7, 0);
    bool finished = false;
    for (const auto& l : last.lines)
        finished |= l.kind == "autoplay" && l.text.find("items bought") != std::string::npos;
    EXPECT_TRUE(finished);
    EXPECT_EQ(storedNumbers(data.path())["LevelItemComplete5"], 10);
}
