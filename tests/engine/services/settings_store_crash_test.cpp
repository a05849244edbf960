// A flush killed at any instant leaves the state of one whole flush, and the
// generation before it beside it.
// A child process flushes complete states over and over (every key = k for
// k = 1, 2, 3 ...), telling the parent through a pipe which k it is about to
// flush, and is killed at random moments. After each kill the file must parse
// and hold one k for all keys (never a mix), that k must be the one being
// flushed or the one before it, and the previous generation must hold k or
// k - 1: losing the file then loses at most the last change.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "engine/services/settings_store.h"
#include "settings_format.h"
#include "test_support.h"

namespace engine {
namespace {

constexpr int kKeyCount = 60;

std::string keyName(int i) {
    return "Key" + std::to_string(i);
}

void writeState(SettingsStore& store, std::int32_t k) {
    for (int i = 0; i < kKeyCount; ++i) store.setIntegerForKey(keyName(i), k);
}

[[noreturn]] void flushForever(const std::string& path, int reportFd) {
    SettingsStore store(path);
    for (std::int32_t k = store.getIntegerForKey(keyName(0)) + 1;; ++k) {
        writeState(store, k);
        if (::write(reportFd, &k, sizeof k) != sizeof k) ::_exit(1);
        store.flush();
    }
}

// The last k the child said it was about to flush; nothing when it said none.
std::optional<std::int32_t> lastReported(int readFd) {
    std::optional<std::int32_t> last;
    std::int32_t k = 0;
    while (::read(readFd, &k, sizeof k) == sizeof k) last = k;
    return last;
}

bool hasTempFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

// The one k that every key holds in a whole state; fails the test otherwise.
std::int32_t stateOf(const std::map<std::string, std::string>& entries, const char* which) {
    EXPECT_EQ(entries.size(), std::size_t(kKeyCount)) << which;
    if (entries.empty()) return -1;
    const std::string k = entries.begin()->second;
    for (const auto& [key, value] : entries) EXPECT_EQ(value, k) << which << " key " << key;
    return std::stoi(k);
}

std::optional<std::int32_t> previousGenerationOf(const std::string& path) {
    if (!std::filesystem::exists(path + ".prev")) return std::nullopt;
    const SettingsParse parsed = parseSettings(test::readFile(path + ".prev"));
    EXPECT_EQ(parsed.error, "") << "the previous generation";
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : parsed.values) entries.emplace(key, formatSettingsValue(value));
    return stateOf(entries, "previous generation");
}

// The store a player whose file was then lost would open: its previous generation.
std::int32_t stateWithTheFileLost(const std::string& path) {
    test::TempDir copy;
    const std::string copyPath = copy.file("settings.txt");
    test::writeFile(copyPath, "casolara-settings 1\nKey0=");  // as cut by a failing disk
    std::filesystem::copy_file(path + ".prev", copyPath + ".prev");
    test::LogCapture log;
    SettingsStore store(copyPath);
    EXPECT_EQ(log.of(LogKind::Warn).size(), 1u);
    return stateOf(store.entries(), "started from the previous generation");
}

TEST(SettingsStoreCrash, KillDuringFlushLeavesOneWholeStateAndTheOneBefore) {
    test::TempDir dir;
    const std::string path = dir.file("settings.txt");
    {
        SettingsStore store(path);
        writeState(store, 0);
        ASSERT_TRUE(store.flush());
    }
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);

    std::int32_t last = 0;
    int kills = 0;
    int killsMidFlush = 0;      // a temporary file was left: the kill hit a flush
    int killsBetweenNames = 0;  // the previous generation was already the file itself
    for (; kills < 200 && std::chrono::steady_clock::now() < deadline; ++kills) {
        SCOPED_TRACE("after kill " + std::to_string(kills));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            flushForever(path, report[1]);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::optional<std::int32_t> flushing = lastReported(report[0]);
        ::close(report[0]);
        killsMidFlush += hasTempFile(dir.str()) ? 1 : 0;

        test::LogCapture log;
        SettingsStore store(path);
        ASSERT_EQ(log.size(), 0u);
        const std::int32_t k = stateOf(store.entries(), "file");
        ASSERT_FALSE(testing::Test::HasFailure());
        if (flushing) {
            ASSERT_TRUE(k == *flushing || k == *flushing - 1) << k << " while flushing " << *flushing;
        } else {
            ASSERT_EQ(k, last) << "the child never began a flush";
        }
        ASSERT_GE(k, last) << "the store went back";
        last = k;

        const std::optional<std::int32_t> previous = previousGenerationOf(path);
        if (!previous) {
            ASSERT_EQ(k, 0) << "no previous generation after a whole flush";
            continue;
        }
        ASSERT_TRUE(*previous == k || *previous == k - 1) << *previous << " before " << k;
        killsBetweenNames += *previous == k ? 1 : 0;
        ASSERT_GE(stateWithTheFileLost(path), k - 1) << "losing the file lost more than the last change";
    }
    RecordProperty("kills", kills);
    RecordProperty("kills_mid_flush", killsMidFlush);
    RecordProperty("kills_between_names", killsBetweenNames);
    RecordProperty("last_state", last);
    EXPECT_GE(kills, 50);
    EXPECT_GT(last, 1);
    EXPECT_GT(killsMidFlush, 0) << "no kill landed inside a flush";
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    EXPECT_FALSE(std::filesystem::exists(path + ".prev.corrupt-1"));
}

}  // namespace
}  // namespace engine
