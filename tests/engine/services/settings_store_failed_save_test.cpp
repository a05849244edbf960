// Saves that fail (a read-only folder, a full disk, a folder where the
// previous generation goes, a state too large to read back): seen once per
// run of failures, tried again at each flush, the last good file kept.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "durable_file.h"
#include "engine/services/settings_store.h"
#include "settings_format.h"
#include "test_support.h"

namespace engine {
namespace {

using test::LogCapture;
using test::readFile;
using test::TempDir;
using test::writeFile;

// A fault the file layer reports while it lives, and that can be lifted.
class Fault {
public:
    Fault(FileStep step, int code) : step_(step), code_(code) {
        setFileFaultForTesting(
            [this](FileStep step, const std::string&) { return on_ && step == step_ ? code_ : 0; });
    }
    ~Fault() { setFileFaultForTesting(nullptr); }
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;
    void set(bool on) { on_ = on; }

private:
    FileStep step_;
    int code_;
    bool on_ = true;
};

std::string coinsIn(const std::string& path) {
    const SettingsParse parsed = parseSettings(readFile(path));
    EXPECT_EQ(parsed.error, "") << path;
    const auto found = parsed.values.find("TotalGameCoin");
    return found == parsed.values.end() ? "none" : std::to_string(found->second.number);
}

struct Notices {
    std::vector<std::string> shown;
    void attachTo(SettingsStore& store) {
        store.setSaveFailureNotice([this](const std::string& reason) { shown.push_back(reason); });
    }
};

TEST(SettingsStoreFailedSave, IsWarnedOfOncePerRunOfFailuresAndTriedAgainAtEachFlush) {
    const struct {
        const char* what;
        FileStep step;
        int code;
        const char* reason;
    } cases[] = {
        {"read-only folder", FileStep::Create, EROFS, "Read-only file system"},
        {"full disk", FileStep::Write, ENOSPC, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        SettingsStore store(path);
        Notices notices;
        notices.attachTo(store);
        store.setIntegerForKey("TotalGameCoin", 500);
        ASSERT_TRUE(store.flush());
        LogCapture log;
        Fault fault(c.step, c.code);

        // Coin steps, each saved: one warning and one notice for them all.
        for (int coins = 600; coins <= 1000; coins += 100) {
            store.setIntegerForKey("TotalGameCoin", coins);
            EXPECT_FALSE(store.flush());
        }
        auto warnings = log.of(LogKind::Warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_NE(notices.shown[0].find(c.reason), std::string::npos) << notices.shown[0];
        EXPECT_EQ(coinsIn(path), "500") << "the last good file is kept";

        // The next change once the folder takes writes again saves it all.
        fault.set(false);
        store.setIntegerForKey("TotalGameCoin", 1100);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(coinsIn(path), "1100");
        EXPECT_EQ(coinsIn(path + ".prev"), "500");

        // A new run of failures is told again.
        fault.set(true);
        store.setIntegerForKey("TotalGameCoin", 1200);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        warnings = log.of(LogKind::Warn);
        ASSERT_EQ(warnings.size(), 3u);  // the failure, "saved again", the new failure
        EXPECT_NE(warnings[1].find("again"), std::string::npos) << warnings[1];
        EXPECT_NE(warnings[2].find(c.reason), std::string::npos) << warnings[2];
        EXPECT_EQ(notices.shown.size(), 2u);
    }
}

// Root writes through a folder's permissions: this one runs for everyone else.
TEST(SettingsStoreFailedSave, AReallyReadOnlyFolderIsWarnedOfOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    SettingsStore store(path);
    store.setIntegerForKey("TotalGameCoin", 500);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(::chmod(dir.str().c_str(), 0555), 0);
    LogCapture log;
    for (int coins = 600; coins <= 800; coins += 100) {
        store.setIntegerForKey("TotalGameCoin", coins);
        EXPECT_FALSE(store.flush());
    }
    ::chmod(dir.str().c_str(), 0755);
    EXPECT_EQ(log.of(LogKind::Warn).size(), 1u);
    EXPECT_EQ(coinsIn(path), "500");
}

TEST(SettingsStoreFailedSave, APreviousGenerationThatCannotBeReplacedStillLetsTheFileBeSaved) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    writeFile(path, formatSettings({{"TotalGameCoin", {false, 400}}}));
    std::filesystem::create_directories(path + ".prev/inside");  // not read while the file is good
    SettingsStore store(path);
    Notices notices;
    notices.attachTo(store);
    LogCapture log;
    for (int coins = 500; coins <= 900; coins += 100) {
        store.setIntegerForKey("TotalGameCoin", coins);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(coinsIn(path), std::to_string(coins));
    }
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + ".prev"), std::string::npos) << warnings[0];
    EXPECT_TRUE(notices.shown.empty()) << "the progress itself is saved";
}

// Keys the game does not know fill the file to one byte under what a start reads.
std::string fileJustUnderTheCap() {
    SettingsValues values{{"TotalGameCoin", {false, 5}}};
    std::size_t size = formatSettings(values).size();
    for (int i = 0; size < kMaxSettingsFileBytes - 100; ++i) {
        const std::string key = "Extra" + std::to_string(i);
        values[key] = {false, 0};
        size += key.size() + 3;  // "<key>=0\n"
    }
    values["Pad"] = {false, 0};
    // A longer key of the same count of entries takes the bytes that are left.
    const std::size_t left = kMaxSettingsFileBytes - 1 - formatSettings(values).size();
    values.erase("Pad");
    values["Pad" + std::string(left, 'x')] = {false, 0};
    return formatSettings(values);
}

TEST(SettingsStoreFailedSave, AStateTheReaderWouldRefuseIsNeverWritten) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    const std::string nearlyFull = fileJustUnderTheCap();
    ASSERT_EQ(nearlyFull.size(), kMaxSettingsFileBytes - 1);
    writeFile(path, nearlyFull);
    LogCapture log;
    SettingsStore store(path);
    ASSERT_EQ(store.getIntegerForKey("TotalGameCoin"), 5);
    Notices notices;
    notices.attachTo(store);
    for (const int coins : {500000, 600000}) {  // each a few bytes longer than the 5 it replaces
        store.setIntegerForKey("TotalGameCoin", coins);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(readFile(path), nearlyFull) << "the last good file stays";
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("1 MiB"), std::string::npos) << warnings[0];
    EXPECT_EQ(notices.shown.size(), 1u);

    // The next start reads it, and a state that fits again is saved.
    log.clear();
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("TotalGameCoin"), 5);
    EXPECT_TRUE(log.of(LogKind::Warn).empty());
    store.setIntegerForKey("TotalGameCoin", 6);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("TotalGameCoin"), 6);
}

// The saved notice follows the file: after each flush that wrote it, never
// after one that failed or found the very bytes already there, so that a copy
// of the folder kept elsewhere is made exactly when there is something new.
TEST(SettingsStoreFailedSave, TheSavedNoticeComesAfterEachWriteThatWentThroughAlone) {
    TempDir dir;
    SettingsStore store(dir.file("settings.txt"));
    int saved = 0;
    store.setSavedNotice([&saved] { ++saved; });
    struct Step {
        const char* what;
        int coins;
        bool failing;
        bool flushed;
        int noticesAfter;
    };
    const Step steps[] = {
        {"a first save", 500, false, true, 1},
        {"the same bytes again", 500, false, true, 1},
        {"a change on a full disk", 600, true, false, 1},
        {"the same change once it takes writes", 600, false, true, 2},
        {"another change", 700, false, true, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Fault fault(FileStep::Write, ENOSPC);
        fault.set(step.failing);
        LogCapture log;  // the failure's warning is expected
        store.setIntegerForKey("TotalGameCoin", step.coins);
        EXPECT_EQ(store.flush(), step.flushed);
        EXPECT_EQ(saved, step.noticesAfter);
    }
}

}  // namespace
}  // namespace engine
