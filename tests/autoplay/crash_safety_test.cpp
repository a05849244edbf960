// The game killed at random moments (SIGKILL: no chance to save anything) while
// the player bot plays it, and started again on the same store each time: the
// store always parses, the coins are conserved (the stored balance is 500 plus
// what the bot earned less what it bought, to the coin), and the progress is
// consistent; after the last kill the game still plays to its end.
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

// The coins, counted from what the bot did: every level completed earned the
// award, every hint pack and every item owned was paid for. A kill may fall
// between the line that tells of an operation and the operation's one save,
// so the last one told of may be missing from the store, whole; nothing else.
class CoinAccount {
public:
    /// Reads a run's lines for the operations it told of.
    void add(const std::vector<OutputLine>& lines) {
        lastOfRun_ = 0;
        for (const auto& l : lines) {
            if (l.kind == "log" && l.text == "Level Complete") told(+kAward);
            if (l.kind == "autoplay" && l.text.rfind("buys hint pack 1", 0) == 0) told(-kPackPrice);
            if (l.kind == "box" && l.text.find("You Don't have coins") != std::string::npos)
                untold(-kPackPrice);
        }
    }
    /// Checks the store against the account; empty when the coins are conserved.
    std::string check(const std::map<std::string, int>& stored) {
        int owned = 0;
        for (int room = 1; room <= 5; ++room) {
            const std::string key = "LevelItemComplete" + std::to_string(room);
            const int items = stored.count(key) ? stored.at(key) : 0;
            for (int item = 1; item <= items && item <= 10; ++item)
                owned += findRoomTable(room)->items[item - 1].price;
        }
        const int expected = 500 + earnedLessPacks_ - owned;
        const int balance = stored.count("TotalGameCoin") ? stored.at("TotalGameCoin") : 500;
        if (balance == expected) return "";
        if (lastOfRun_ != 0 && balance == expected - lastOfRun_) {
            untold(lastOfRun_);  // killed before it was saved: it never happened
            return "";
        }
        return "the store holds " + std::to_string(balance) + " coins; 500, earned less bought, is " +
               std::to_string(expected) + " (items owned " + std::to_string(owned) + ")";
    }

private:
    static constexpr int kAward = 500, kPackPrice = 200;
    void told(int value) {
        earnedLessPacks_ += value;
        lastOfRun_ = value;
    }
    void untold(int value) {
        earnedLessPacks_ -= value;
        lastOfRun_ = 0;
    }
    int earnedLessPacks_ = 0;
    int lastOfRun_ = 0;  // the value of the run's last operation told of
};

}  // namespace

TEST(CrashSafety, KillsAtRandomMomentsConserveTheCoinsAndLeaveTheGameFinishable) {
    TempDir data;
    std::mt19937 random(20261224);
    CoinAccount account;
    std::map<std::string, int> highest;  // the items owned per room never go back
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
        const auto stored = storedNumbers(data.path());
        account.add(run.lines);
        if (const std::string broken = account.check(stored); !broken.empty())
            ADD_FAILURE() << when << ": " << broken;
        for (int room = 1; room <= 5; ++room) {
            const std::string key = "LevelItemComplete" + std::to_string(room);
            const int items = stored.count(key) ? stored.at(key) : 0;
            EXPECT_GE(items, highest[key]) << when << ": " << key << " went back";
            highest[key] = std::max(highest[key], items);
        }
        expectConsistentProgress(stored, when);
        kills += run.killed;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(kills, killsToMake());
    const PlayedRun last = playAndKill(data.path(), 7, 0);
    bool finished = false;
    for (const auto& l : last.lines)
        finished |= l.kind == "autoplay" && l.text.find("items bought") != std::string::npos;
    EXPECT_TRUE(finished);
    account.add(last.lines);
    const auto stored = storedNumbers(data.path());
    EXPECT_EQ(account.check(stored), "") << "after the last run";
    EXPECT_EQ(stored.at("LevelItemComplete5"), 10);
}
