// Flushes that would write what the file already holds touch nothing on the
// disk; any flush that changes a byte, or follows a failed one, writes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "durable_file.h"
#include "engine/services/settings_store.h"
#include "settings_format.h"
#include "test_support.h"

namespace engine {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Counts the new files the store's flushes create (each write of the state
// begins with one), failing those while `failing` is set.
class WriteCounter {
public:
    WriteCounter() {
        setFileFaultForTesting([this](FileStep step, const std::string&) {
            if (step != FileStep::Create) return 0;
            ++writes;
            return failing ? EROFS : 0;
        });
    }
    ~WriteCounter() { setFileFaultForTesting(nullptr); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    int writes = 0;
    bool failing = false;
};

struct FileStamp {
    ino_t inode;
    std::timespec modified;
    bool operator==(const FileStamp& o) const {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

// Every file in the folder, by name, with what tells a rewrite.
std::map<std::string, FileStamp> stampsIn(const TempDir& dir) {
    std::map<std::string, FileStamp> stamps;
    for (const auto& entry : std::filesystem::directory_iterator(dir.str())) {
        struct stat info {};
        EXPECT_EQ(::lstat(entry.path().c_str(), &info), 0);
        stamps[entry.path().filename().string()] = {info.st_ino, info.st_mtim};
    }
    return stamps;
}

using Change = std::function<void(SettingsStore&)>;

TEST(SettingsStoreUnchanged, AFlushWritesOnlyWhatChangesTheFile) {
    const struct {
        const char* what;
        bool lastSaveFailed;  ///< a flush of 600 coins failed before `change`
        Change change;
        bool writes;
    } cases[] = {
        {"nothing set", false, [](SettingsStore&) {}, false},
        {"the same value set again", false,
         [](SettingsStore& s) { s.setIntegerForKey("TotalGameCoin", 500); }, false},
        {"every key set to what it holds", false,
         [](SettingsStore& s) {
             s.setIntegerForKey("TotalGameCoin", 500);
             s.setIntegerForKey("OpenLevelNo", 2);
             s.setBoolForKey("isFirst", true);
         },
         false},
        {"a value changed and set back before the flush", false,
         [](SettingsStore& s) {
             s.setIntegerForKey("TotalGameCoin", 600);
             s.setIntegerForKey("TotalGameCoin", 500);
         },
         false},
        {"a new value", false, [](SettingsStore& s) { s.setIntegerForKey("TotalGameCoin", 400); }, true},
        {"a new key holding 0", false, [](SettingsStore& s) { s.setIntegerForKey("HiddenLevelNo", 0); },
         true},
        // The file would say "isFirst=1" where it says "isFirst=true".
        {"a boolean set as the integer it reads as", false,
         [](SettingsStore& s) { s.setIntegerForKey("isFirst", 1); }, true},
        {"after a failed save, nothing set", true, [](SettingsStore&) {}, true},
        {"after a failed save, the value set back to the one saved before", true,
         [](SettingsStore& s) { s.setIntegerForKey("TotalGameCoin", 500); }, true},
        {"after a failed save, another change", true,
         [](SettingsStore& s) { s.setIntegerForKey("TotalGameCoin", 700); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        SettingsStore store(path);
        WriteCounter counter;
        test::LogCapture log;  // the failed save's warnings
        store.setIntegerForKey("TotalGameCoin", 500);
        store.setIntegerForKey("OpenLevelNo", 2);
        store.setBoolForKey("isFirst", true);
        ASSERT_TRUE(store.flush());
        store.setIntegerForKey("TotalGameCoin", 100);
        ASSERT_TRUE(store.flush());  // a previous generation to keep
        store.setIntegerForKey("TotalGameCoin", 500);
        ASSERT_TRUE(store.flush());
        if (c.lastSaveFailed) {
            counter.failing = true;
            store.setIntegerForKey("TotalGameCoin", 600);
            ASSERT_FALSE(store.flush());
            counter.failing = false;
        }
        const auto before = stampsIn(dir);
        const int writesBefore = counter.writes;

        c.change(store);
        EXPECT_TRUE(store.flush());

        EXPECT_EQ(counter.writes - writesBefore, c.writes ? 1 : 0);
        if (!c.writes) {
            EXPECT_EQ(stampsIn(dir), before) << "a file in the folder was touched";
        }
        // Whether written or not, the file holds the store's state, whole.
        EXPECT_EQ(readFile(path), formatSettings(parseSettings(readFile(path)).values));
        EXPECT_EQ(SettingsStore(path).entries(), store.entries());
    }
}

TEST(SettingsStoreUnchanged, AFileIsRewrittenOnlyWhenItIsNotWhatTheStoreWouldWrite) {
    const std::string whole = formatSettings({{"TotalGameCoin", {false, 1200}}, {"isFirst", {true, 1}}});
    const struct {
        const char* what;
        std::string file;
        std::string previous;  ///< "" for none
        bool writes;           ///< the first flush after opening, with nothing set
    } cases[] = {
        {"the file as the store writes it", whole, "", false},
        {"a file of the first form", "casolara-settings 1\nTotalGameCoin=1200\nisFirst=true\n", "", true},
        {"a damaged file, started from the previous generation", "casolara-settings 2\nTotalGameCoin=12",
         whole, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        writeFile(path, c.file);
        if (!c.previous.empty()) writeFile(path + ".prev", c.previous);
        test::LogCapture log;  // the damaged file's warning
        SettingsStore store(path);
        WriteCounter counter;
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(counter.writes, c.writes ? 1 : 0);
        EXPECT_EQ(readFile(path), whole);
    }
}

}  // namespace
}  // namespace engine
