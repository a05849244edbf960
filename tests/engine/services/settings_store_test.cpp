/*
 * Runs the settings store against real files, each test in a temporary folder of its own. Most
 * tests seed the folder, open a store on a path in it, and then check the values, the files and
 * the captured log together. What a flush saved is checked by reading the file's text or by
 * opening another store on the same path. The log capture is created before the store wherever the
 * messages of the opening count. The tables of bad files and of odd file types hold the rule that
 * an unusable file is moved aside with one warning and never partly loaded.
 */
#include "engine/services/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <random>

#include "test_support.h"

namespace engine {
namespace {

using test::fileExists;
using test::LogCapture;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The first store is gone before the second opens, so the values can only come from the file. The
// two limits of 32 bits show that neither end of the range is lost on the way through text.
TEST(SettingsStore, ValuesSurviveAFlushAndAReopen) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    {
        SettingsStore store(path);
        store.setIntegerForKey("TotalGameCoin", 500);
        store.setIntegerForKey("Lowest", INT32_MIN);
        store.setIntegerForKey("Highest", INT32_MAX);
        store.setIntegerForKey("Zero", 0);
        store.setBoolForKey("isFirst", true);
        store.setBoolForKey("isOff", false);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store(path);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 500);
    EXPECT_EQ(store.getIntegerForKey("Lowest"), INT32_MIN);
    EXPECT_EQ(store.getIntegerForKey("Highest"), INT32_MAX);
    EXPECT_EQ(store.getIntegerForKey("Zero"), 0);
    EXPECT_TRUE(store.getBoolForKey("isFirst"));
    EXPECT_FALSE(store.getBoolForKey("isOff"));
    EXPECT_EQ(store.entries().size(), 6u);
    EXPECT_EQ(store.entries().at("isFirst"), "true");
    EXPECT_EQ(store.entries().at("Lowest"), "-2147483648");
}

// The last check shows that asking for a key does not add it: the store is still empty after both
// reads.
TEST(SettingsStore, MissingKeysReadZeroAndFalse) {
    TempDir dir;
    SettingsStore store(dir.file("settings.txt"));
    EXPECT_EQ(store.getIntegerForKey("OpenLevelNo"), 0);
    EXPECT_FALSE(store.getBoolForKey("isFirst"));
    EXPECT_TRUE(store.entries().empty());
}

// A boolean reads as 1 or 0, and an integer reads as true when it is not zero, so 7 is true.
TEST(SettingsStore, BooleansAndIntegersReadAcrossTypes) {
    TempDir dir;
    SettingsStore store(dir.file("settings.txt"));
    store.setBoolForKey("on", true);
    store.setBoolForKey("off", false);
    store.setIntegerForKey("seven", 7);
    store.setIntegerForKey("zero", 0);
    EXPECT_EQ(store.getIntegerForKey("on"), 1);
    EXPECT_EQ(store.getIntegerForKey("off"), 0);
    EXPECT_TRUE(store.getBoolForKey("seven"));
    EXPECT_FALSE(store.getBoolForKey("zero"));
    store.setIntegerForKey("on", 5);  // a key takes the type of its last write
    EXPECT_EQ(store.entries().at("on"), "5");
}

// Keys are sorted by byte value, which puts capitals before small letters: "TotalGameCoin" comes
// before "isFirst" although it was set first only by chance.
TEST(SettingsStore, FileIsSortedReadableText) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    SettingsStore store(path);
    store.setIntegerForKey("TotalGameCoin", 1200);
    store.setBoolForKey("isFirst", true);
    store.setIntegerForKey("LevelItemApply2_10", -3);
    ASSERT_TRUE(store.flush());
    // The text is spelled out in full so that any change to the form on disk fails here. The end
    // line carries the number of entries, 3, and a check value that depends on them.
    EXPECT_EQ(readFile(path),
              "casolara-settings 2\nLevelItemApply2_10=-3\nTotalGameCoin=1200\nisFirst=true\n"
              "end 3 4002aacd\n");
}

TEST(SettingsStore, FlushCreatesMissingFolders) {
    TempDir dir;
    const std::string path = dir.file("a/b/c/settings.txt");
    LogCapture log;
    SettingsStore store(path);
    store.setIntegerForKey("OpenLevelNo", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("OpenLevelNo"), 1);
    EXPECT_EQ(log.size(), 0u);
}

// A regular file stands where a folder is needed, so the save fails for root too, which a folder
// without write permission would not ensure. The single warning counts for the opening and the
// flush together.
TEST(SettingsStore, FailedFlushReturnsFalseAndWarnsWithThePath) {
    TempDir dir;
    writeFile(dir.file("blocker"), "a file where the folder should be");
    const std::string path = dir.file("blocker/settings.txt");
    LogCapture log;
    SettingsStore store(path);
    store.setIntegerForKey("OpenLevelNo", 1);
    EXPECT_FALSE(store.flush());
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
}

// Only temporaries named after this settings file are removed. The other one ends in a like suffix
// but belongs to another file, so it must stay.
TEST(SettingsStore, LeftoverTempFilesAreIgnoredAndRemoved) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    writeFile(path, "casolara-settings 1\nTotalGameCoin=700\n");
    writeFile(path + ".tmp-4242", "casolara-settings 1\nTotalGame");
    writeFile(dir.file("other.txt.tmp-1"), "not ours");
    LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 700);
    EXPECT_FALSE(fileExists(path + ".tmp-4242"));
    EXPECT_TRUE(fileExists(dir.file("other.txt.tmp-1")));
    EXPECT_EQ(log.size(), 0u);
}

TEST(SettingsStore, UnsafeKeysAreRefusedAndCannotBreakTheFile) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    // The key with a NUL needs its length given, 7 bytes, or the string would end at "nul". An "="
    // or a line break inside a key would shift where the key or its line ends when the file is
    // read.
    const std::vector<std::string> unsafe = {"a=b", "two\nlines", std::string("nul\0key", 7),
                                             "",    "tab\tkey",   "cr\rkey"};
    LogCapture log;
    SettingsStore store(path);
    store.setIntegerForKey("TotalGameCoin", 500);
    for (const std::string& key : unsafe) {
        store.setIntegerForKey(key, 1);
        store.setBoolForKey(key, true);
    }
    const auto warnings = log.of(LogKind::Warn);
    // Both setters must refuse each key with a warning of their own: 2 times 6 keys makes 12.
    ASSERT_EQ(warnings.size(), 2 * unsafe.size());
    // A warning may not carry the raw line breaks or NUL of the key it refuses, or one message
    // could pass for several.
    for (const std::string& line : warnings)
        EXPECT_EQ(line.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << line;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path), "casolara-settings 2\nTotalGameCoin=500\nend 1 97ba5bb4\n");
    log.clear();
    EXPECT_EQ(SettingsStore(path).entries().size(), 1u);
    EXPECT_EQ(log.size(), 0u);
}

// The current store is a pointer shared by the whole process, and this store lives on the stack.
// Setting it back to null keeps later tests from finding a store that is gone.
TEST(SettingsStore, CurrentIsTheStoreLastSet) {
    TempDir dir;
    SettingsStore store(dir.file("settings.txt"));
    SettingsStore::setCurrent(&store);
    EXPECT_EQ(SettingsStore::current(), &store);
    SettingsStore::setCurrent(nullptr);
    EXPECT_EQ(SettingsStore::current(), nullptr);
}

// The seed is fixed and the standard defines this generator's output, so each run gets the same
// 4096 bytes and a failure can be repeated.
std::string garbageBytes() {
    std::mt19937 random(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Every line is well formed and no key repeats, so size is the only reason to refuse the file. The
// loop ends with the first line that takes the text past 1048576 bytes.
std::string hugeFile() {
    std::string text = "casolara-settings 1\n";
    for (int i = 0; text.size() <= 1024 * 1024; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text;
}

std::string withNul() {
    // An array keeps the NUL in the middle, where a plain C string would end at "TotalGame". The
    // size less one drops only the terminator the compiler adds.
    const char text[] = "casolara-settings 1\nTotalGame\0Coin=5\n";
    return std::string(text, sizeof text - 1);
}

struct BadFile {
    const char* what;
    std::string bytes;
};

// Many cases put a sound "TotalGameCoin=500" before the fault, so a reader that kept what it had
// parsed so far would be caught with 500 coins. Several of the later ones alter one thing in a
// file that would load with "end 1 97ba5bb4" as its last line: the count, the value, the final
// newline, or a line added after it.
const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> cases = {
        {"cut in the middle of a line", "casolara-settings 1\nTotalGameCoin=500\nOpenLev"},
        {"cut in the middle of a value", "casolara-settings 1\nTotalGameCoin=500\nOpenLevelNo=1"},
        {"garbage bytes", garbageBytes()},
        {"key with no value", "casolara-settings 1\nTotalGameCoin=500\nOpenLevelNo=\n"},
        {"line with no '='", "casolara-settings 1\nTotalGameCoin 500\n"},
        {"empty key", "casolara-settings 1\n=500\n"},
        {"value above 32 bits", "casolara-settings 1\nTotalGameCoin=2147483648\n"},
        {"value below 32 bits", "casolara-settings 1\nTotalGameCoin=-2147483649\n"},
        {"value that is no number", "casolara-settings 1\nTotalGameCoin=12abc\n"},
        {"value with a plus sign", "casolara-settings 1\nTotalGameCoin=+5\n"},
        {"key repeated", "casolara-settings 1\nTotalGameCoin=500\nTotalGameCoin=600\n"},
        {"file over 1 MiB", hugeFile()},
        {"NUL byte", withNul()},
        {"bad header", "casolara-settings 2\nTotalGameCoin=500\n"},
        {"no header", "TotalGameCoin=500\n"},
        {"empty file", ""},
        {"empty line", "casolara-settings 1\nTotalGameCoin=500\n\n"},
        {"only the header", "casolara-settings 2\n"},
        {"cut after a whole entry", "casolara-settings 2\nTotalGameCoin=500\n"},
        {"end line cut short", "casolara-settings 2\nTotalGameCoin=500\nend 1 97ba5bb4"},
        {"end line counting too many", "casolara-settings 2\nTotalGameCoin=500\nend 2 97ba5bb4\n"},
        {"a value changed under the end line", "casolara-settings 2\nTotalGameCoin=900\nend 1 97ba5bb4\n"},
        {"a line after the end line",
         "casolara-settings 2\nTotalGameCoin=500\nend 1 97ba5bb4\nOpenLevelNo=1\n"},
    };
    return cases;
}

TEST(SettingsStore, BadFileIsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        const std::string aside = path + ".corrupt-1";
        writeFile(path, bad.bytes);
        LogCapture log;
        SettingsStore store(path);

        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 0);  // never a partly read store
        EXPECT_FALSE(fileExists(path));
        EXPECT_EQ(readFile(aside), bad.bytes);
        ASSERT_EQ(log.size(), 1u);
        const auto warnings = log.of(LogKind::Warn);
        ASSERT_EQ(warnings.size(), 1u);
        // The space after the path makes sure the file itself is named, since the path alone would
        // also match the start of the corrupt-1 name.
        EXPECT_NE(warnings[0].find(path + " "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];

        // The game seeds a fresh store, which then reads back whole.
        store.setBoolForKey("isFirst", true);
        // The bad file has left its name free, so this flush makes a new file there and must not
        // touch the copy set aside.
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(SettingsStore(path).getBoolForKey("isFirst"));
        EXPECT_EQ(readFile(aside), bad.bytes);
    }
}

// What the game wrote before its files had an end line still loads.
TEST(SettingsStore, FilesOfTheFormWithoutAnEndLineAreRead) {
    // A header alone is a whole, empty file in this older form, because nothing marks its end. The
    // same header with a 2 is among the bad files, as its end line is missing.
    const struct {
        const char* what;
        const char* text;
        std::size_t entries;
    } cases[] = {
        {"a game in progress", "casolara-settings 1\nOpenLevelNo=2\nTotalGameCoin=1200\nisFirst=true\n", 3},
        {"only the header", "casolara-settings 1\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        writeFile(path, c.text);
        LogCapture log;
        SettingsStore store(path);
        EXPECT_EQ(store.entries().size(), c.entries);
        EXPECT_EQ(log.size(), 0u);
        EXPECT_EQ(readFile(path), c.text);  // opening rewrites nothing
    }
}

// Opening a FIFO to read normally waits for a writer, and reading /dev/zero never comes to an end.
// The store therefore has to tell by the type of file, before it reads, and go on to the previous
// generation with its 600 coins.
TEST(SettingsStore, AFifoOrADeviceInPlaceOfTheFileIsUnusableAndNeverWaitedOn) {
    const struct {
        const char* what;
        bool fifo;  ///< else a link to /dev/zero, which never ends
    } cases[] = {{"FIFO with no writer", true}, {"link to /dev/zero", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        if (c.fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink("/dev/zero", path);
        writeFile(path + ".prev", "casolara-settings 1\nTotalGameCoin=600\n");
        LogCapture log;
        ::alarm(20);  // a start that hangs fails the test instead of stalling the suite
        // With no handler set, the alarm's signal ends the whole test program, so it is cancelled
        // as soon as the store is open, or it could strike a later test.
        SettingsStore store(path);
        ::alarm(0);
        EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 600);
        const auto warnings = log.of(LogKind::Warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];
        // The link itself has to be what was moved, and is_symlink looks at the link without
        // following it to the device.
        EXPECT_TRUE(std::filesystem::is_symlink(path + ".corrupt-1") ||
                    std::filesystem::is_fifo(path + ".corrupt-1"));
    }
}

// The number goes up until a free name is found: 1 and 2 are taken, so the bad file becomes
// corrupt-3 and both older copies keep their text.
TEST(SettingsStore, EarlierCorruptFilesAreNeverOverwritten) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    writeFile(path + ".corrupt-1", "first");
    writeFile(path + ".corrupt-2", "second");
    writeFile(path, "third");
    LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(readFile(path + ".corrupt-1"), "first");
    EXPECT_EQ(readFile(path + ".corrupt-2"), "second");
    EXPECT_EQ(readFile(path + ".corrupt-3"), "third");
    const auto warnings = log.of(LogKind::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + ".corrupt-3"), std::string::npos) << warnings[0];
}

TEST(SettingsStore, AFolderInPlaceOfTheFileIsKeptAsideToo) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    std::filesystem::create_directory(path);
    LogCapture log;
    SettingsStore store(path);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".corrupt-1"));
    EXPECT_EQ(log.of(LogKind::Warn).size(), 1u);
    // The flush succeeds only because the folder was moved away: a file cannot take the place of a
    // folder that still has the name.
    store.setIntegerForKey("OpenLevelNo", 2);
    EXPECT_TRUE(store.flush());
}

}  // namespace
}  // namespace engine
