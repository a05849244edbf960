// The save folder attacked through the game itself: a second game on it, a
// store cut at a line end, a FIFO in the store's place, saves that fail.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_session.h"
#include "harness_run.h"

using testing_support::GameSession;
using testing_support::HarnessResult;
using testing_support::runHarness;
using testing_support::TempDir;

namespace {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every entry of the folder with its bytes, inode and modification time.
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        files[entry.path().filename().string()] = readBytes(entry.path()) + "|" + std::to_string(st.st_ino) +
                                                  "|" + std::to_string(st.st_mtim.tv_sec) + "." +
                                                  std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

std::vector<std::string> textsContaining(const HarnessResult& run, const std::string& kind,
                                         const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& text : run.textsOf(kind))
        if (text.find(part) != std::string::npos) found.push_back(text);
    return found;
}

}  // namespace

TEST(SaveFolder, ASecondGameOnAHeldFolderSaysSoAndTouchesNothing) {
    TempDir data;
    GameSession first(data.path());
    first.wait(0.5);  // launched: seeded and holding the folder
    // What a save of the first game in progress leaves for an instant.
    std::ofstream(data.path() / "settings.txt.tmp-999999") << "casolara-settings 2\nTotalGame";
    const auto before = snapshot(data.path());

    const HarnessResult second =
        runHarness(data.path(), "store\nwait 1\n", {"--store", "TotalGameCoin=1"}, 60);
    EXPECT_FALSE(second.timedOut);
    EXPECT_NE(second.exitCode, 0);
    const auto errors = second.textsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("another game"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(data.path().string()), std::string::npos) << errors[0];
    EXPECT_TRUE(second.textsOf("log").empty()) << "the second game never launched";
    EXPECT_TRUE(second.textsOf("store").empty());
    EXPECT_EQ(snapshot(data.path()), before) << "no seed written, no temporary tidied away";

    EXPECT_EQ(first.store().at("TotalGameCoin"), "500") << "the first game plays on";
    EXPECT_EQ(first.quit(), 0);
    // Once it is gone the folder is free, and the new holder tidies.
    const HarnessResult after = runHarness(data.path(), "store\n", {}, 60);
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_TRUE(after.textsOf("error").empty());
    EXPECT_FALSE(std::filesystem::exists(data.path() / "settings.txt.tmp-999999"));
}

// The lock was once on a file in the folder: removing it let a second game in,
// and the last to save won. The folder itself is locked now.
TEST(SaveFolder, ASecondGameIsRefusedWhateverWasRemovedFromTheFolder) {
    TempDir data;
    GameSession first(data.path());
    first.wait(0.5);
    std::ofstream(data.path() / "settings.lock").close();  // as an earlier version left it
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove(entry);

    const HarnessResult second = runHarness(data.path(), "store\n", {"--store", "TotalGameCoin=1"}, 60);
    EXPECT_NE(second.exitCode, 0);
    const auto errors = second.textsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("another game"), std::string::npos) << errors[0];
    EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "the second game wrote nothing";
    EXPECT_EQ(first.quit(), 0);
}

// The folder removed and made anew by a second game started on its path: the
// second holds the new folder, and the first, at its next save, finds it held
// and saves nothing over the second's progress (it says so, once).
TEST(SaveFolder, AGameWhoseFolderWasMadeAnewUnderItSavesNothingOverTheNewHolder) {
    TempDir data;
    const std::vector<std::string> roomsOpen = testing_support::onGamePack(
        {"--store", "isFirst=1", "--store", "OpenLevelNo=5", "--store", "TotalGameCoin=800"});
    GameSession first(data.path(), roomsOpen);
    first.enterRoom(1);
    std::filesystem::remove_all(data.path());
    GameSession second(data.path());
    second.wait(0.5);  // seeded: 500 coins, nothing bought
    ASSERT_EQ(second.store().at("TotalGameCoin"), "500");

    first.tap(testing_support::positionOf(first.state()["thumb1"]));  // a purchase, saved at once
    first.wait(1.5);
    ASSERT_EQ(first.state()["panel_open"], "1") << "the purchase went on in memory";
    std::vector<std::string> refused;
    for (const auto& line : first.lines())
        if (line.kind == "warn" && line.text.find("cannot save settings") != std::string::npos)
            refused.push_back(line.text);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("another game holds the save folder"), std::string::npos) << refused[0];
    const std::string onDisk = readBytes(data.path() / "settings.txt");
    EXPECT_NE(onDisk.find("\nTotalGameCoin=500\n"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("\nLevelItemComplete1=0\n"), std::string::npos) << onDisk;
    EXPECT_EQ(second.quit(), 0);
    EXPECT_EQ(first.quit(), 0);
}

TEST(SaveFolder, AKilledGameLeavesTheFolderFree) {
    TempDir data;
    GameSession first(data.path());
    first.wait(0.5);
    first.kill();
    const HarnessResult next = runHarness(data.path(), "store\n", {}, 60);
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_TRUE(next.textsOf("error").empty());
    EXPECT_FALSE(next.storeEntries().empty());
}

// The game writes its file whole, end line last: one cut after any whole line
// is damaged, and the game goes back a generation instead of starting afresh.
TEST(SaveFolder, AStoreCutAtALineEndStartsFromThePreviousGeneration) {
    TempDir data;
    ASSERT_EQ(runHarness(data.path(), "", {"--store", "TotalGameCoin=1200", "--store", "isFirst=1"}).exitCode,
              0);
    ASSERT_EQ(runHarness(data.path(), "", {"--store", "TotalGameCoin=1300"}).exitCode, 0);
    const auto file = data.path() / "settings.txt";
    std::string text = readBytes(file);
    ASSERT_EQ(text.back(), '\n');
    text.erase(text.rfind('\n', text.size() - 2) + 1);  // the last line gone
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    const HarnessResult run = runHarness(data.path(), "store\n");
    EXPECT_EQ(run.exitCode, 0);
    const auto warnings = textsContaining(run, "warn", "settings.txt.corrupt-1");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("previous generation"), std::string::npos) << warnings[0];
    std::map<std::string, std::string> store;
    for (const auto& [key, value] : run.storeEntries()) store[key] = value;
    EXPECT_EQ(store["TotalGameCoin"], "1200");
    EXPECT_EQ(store.size(), 2u) << "nothing seeded";
    EXPECT_EQ(readBytes(data.path() / "settings.txt.corrupt-1"), text);
}

TEST(SaveFolder, AFifoInTheStoresPlaceDoesNotHangTheStart) {
    TempDir data;
    ASSERT_EQ(::mkfifo((data.path() / "settings.txt").c_str(), 0644), 0);
    const HarnessResult run = runHarness(data.path(), "store\n", {}, 60);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(textsContaining(run, "warn", "not a regular file").size(), 1u);
    EXPECT_FALSE(run.storeEntries().empty()) << "started afresh";
}

namespace {

// The game run headless with a file size limit of 1 KiB, which no settings
// file of the whole seeding fits: a write the system refuses (as a full disk
// would), made without mount rights, that root cannot write through. The
// harness saves one key of its own first, a file that fits.
HarnessResult runWithSmallFileLimit(const std::filesystem::path& dataDir, const std::string& script) {
    const auto scriptFile = dataDir.parent_path() / (dataDir.filename().string() + "-script");
    std::ofstream(scriptFile) << script;
    const std::string command = "bash -c 'trap \"\" XFSZ; ulimit -f 1; exec \"$0\" \"$@\"' '" +
                                std::string(testing_support::gameProgram()) + "' --headless --assets '" +
                                CASOLARA_FIXTURE_PACK + "' --data-dir '" + dataDir.string() +
                                "' --seed 7 --epoch 1000000 --store TotalGameCoin=700 --script '" +
                                scriptFile.string() + "'";
    HarnessResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::string current;
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        current.append(buffer, got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(current);
    for (std::string line; std::getline(lines, line);)
        result.lines.push_back(testing_support::parseOutputLine(line));
    std::filesystem::remove(scriptFile);
    return result;
}

}  // namespace

TEST(SaveFolder, SavesThatFailAreWarnedOfOnceAndShownToThePlayer) {
    TempDir root;
    const auto data = root.path() / "data";
    std::filesystem::create_directories(data);
    const HarnessResult run = runWithSmallFileLimit(data, "store\n");
    ASSERT_EQ(run.exitCode, 0) << "the game plays on";
    // The harness's save goes through; the seeding's, past 1 KiB, fails.
    const auto warnings = textsContaining(run, "warn", "cannot save settings");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((data / "settings.txt").string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("File too large"), std::string::npos) << warnings[0];
    const auto boxes = textsContaining(run, "box", "cannot be saved");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("File too large"), std::string::npos) << boxes[0];
    // The file on disk is the last save that went through, whole.
    const std::string onDisk = readBytes(data / "settings.txt");
    EXPECT_LE(onDisk.size(), 1024u);
    EXPECT_NE(onDisk.find("\nTotalGameCoin=700\nend "), std::string::npos) << onDisk;
}

namespace {

// What the game printed and how it ended, started with no --data-dir from a
// fresh folder, as user `uid` with HOME and XDG_DATA_HOME as given (null: unset).
struct StartWithoutDataDir {
    int exitCode = -1;
    std::string errorOutput;
    bool startFolderEmpty = false;
};

StartWithoutDataDir startAs(uid_t uid, const char* home, const char* xdg) {
    TempDir start;
    std::filesystem::permissions(start.path(), std::filesystem::perms::all);  // any user may write there
    const std::filesystem::path errors =
        start.path().parent_path() / (start.path().filename().string() + ".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(start.path().c_str()) != 0 || ::setgid(65534) != 0 || ::setuid(uid) != 0) ::_exit(99);
        home ? ::setenv("HOME", home, 1) : ::unsetenv("HOME");
        xdg ? ::setenv("XDG_DATA_HOME", xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        std::freopen(errors.c_str(), "w", stderr);
        std::freopen("/dev/null", "r", stdin);
        std::freopen("/dev/null", "w", stdout);
        ::execl(testing_support::gameProgram(), "casolara", "--headless", "--script", "-", nullptr);
        ::_exit(98);
    }
    StartWithoutDataDir result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errorOutput = readBytes(errors);
    std::filesystem::remove(errors);
    result.startFolderEmpty = std::filesystem::is_empty(start.path());
    return result;
}

}  // namespace

// With HOME unset or relative (and XDG_DATA_HOME too) the saves once went to
// ./.local/share/casolara under whatever folder the game was started from.
// Now the home comes from the password database, and with none there the
// game says so and stops. The users: "nobody", whose home /nonexistent
// cannot be made (so nothing is written anywhere), and a user the database
// does not know. Changing user takes root.
TEST(SaveFolder, WithoutAnAbsoluteHomeTheSavesGoToThePasswordDatabasesHomeOrNowhere) {
    if (::getuid() != 0) GTEST_SKIP() << "changing to another user takes root";
    constexpr uid_t kNobody = 65534, kUnknown = 54321;
    ASSERT_EQ(::getpwuid(kUnknown), nullptr) << "uid 54321 is known here";
    const std::string noHome = "casolara: no folder to save in";
    const std::string databaseHome = "cannot create the data folder /nonexistent/.local/share/casolara";
    const struct {
        uid_t uid;
        const char* home;
        const char* xdg;
        std::string said;
    } cases[] = {
        {kNobody, nullptr, nullptr, databaseHome}, {kNobody, "home", "data", databaseHome},
        {kUnknown, nullptr, nullptr, noHome},      {kUnknown, "home", nullptr, noHome},
        {kUnknown, "", "./data", noHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("uid " + std::to_string(c.uid) + " HOME=" + (c.home ? c.home : "(unset)") +
                     " XDG_DATA_HOME=" + (c.xdg ? c.xdg : "(unset)"));
        const StartWithoutDataDir run = startAs(c.uid, c.home, c.xdg);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errorOutput.find(c.said), std::string::npos) << run.errorOutput;
        EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1) << run.errorOutput;
        EXPECT_TRUE(run.startFolderEmpty) << "something was written where the game was started";
    }
}
