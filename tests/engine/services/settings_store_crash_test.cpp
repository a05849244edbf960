// A flush killed at any instant leaves the state of one whole flush.
// A child process flushes complete states over and over (every key = k for
// k = 1, 2, 3 ...) and is killed at random moments; after each kill the file
// must parse and hold one k for all keys, never a mix, never going back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/services/settings_store.h"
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

[[noreturn]] void flushForever(const std::string& path) {
    SettingsStore store(path);
    for (std::int32_t k = store.getIntegerForKey(keyName(0)) + 1;; ++k) {
        writeState(store, k);
        store.flush();
    }
}

bool hasTempFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

TEST(SettingsStoreCrash, KillDuringFlushLeavesOneWholeState) {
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
    int killsMidFlush = 0;  // a temporary file was left: the kill hit a flush
    for (; kills < 200 && std::chrono::steady_clock::now() < deadline; ++kills) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) flushForever(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        killsMidFlush += hasTempFile(dir.str()) ? 1 : 0;

        test::LogCapture log;
        SettingsStore store(path);
        ASSERT_EQ(log.size(), 0u) << "after kill " << kills;
        const auto entries = store.entries();
        ASSERT_EQ(entries.size(), std::size_t(kKeyCount)) << "after kill " << kills;
        const std::int32_t k = store.getIntegerForKey(keyName(0));
        for (int i = 0; i < kKeyCount; ++i)
            ASSERT_EQ(store.getIntegerForKey(keyName(i)), k) << "key " << i << " after kill " << kills;
        ASSERT_GE(k, last) << "the store went back after kill " << kills;
        last = k;
    }
    RecordProperty("kills", kills);
    RecordProperty("kills_mid_flush", killsMidFlush);
    RecordProperty("last_state", last);
    EXPECT_GE(kills, 50);
    EXPECT_GT(last, 0);
    EXPECT_GT(killsMidFlush, 0) << "no kill landed inside a flush";
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

}  // namespace
}  // namespace engine
