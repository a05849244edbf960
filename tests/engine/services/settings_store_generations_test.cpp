// The previous generation kept beside the settings file, and the choice of
// the file the store starts from when it is opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/services/settings_store.h"
#include "settings_format.h"
#include "test_support.h"

namespace engine {
namespace {

using test::fileExists;
using test::LogCapture;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The exact text the store writes for these two entries, so the tests can use it both to seed a
// file and to compare one byte for byte. Each value is a pair, whether it is a boolean and its
// number: {true, 1} comes out as "isFirst=true", {false, 100} as "TotalGameCoin=100".
std::string stateWithCoins(int coins) {
    return formatSettings({{"TotalGameCoin", {false, coins}}, {"isFirst", {true, 1}}});
}

// A directory iterator gives names in no set order, so they are sorted before a test compares them
// with a list written out by hand.
std::vector<std::string> namesIn(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.str()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first flush has no state before it to keep, so it must leave one file. From the second on
// there are two, and the older one trails by exactly one flush.
TEST(SettingsStoreGenerations, EachFlushKeepsTheStateBeforeItAsThePreviousGeneration) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    SettingsStore store(path);
    EXPECT_EQ(store.getPreviousPath(), path + ".prev");
    store.setBoolForKey("isFirst", true);
    store.setIntegerForKey("TotalGameCoin", 100);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path), stateWithCoins(100));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.txt"});  // nothing before the first flush
    // Three rounds show that the previous generation is replaced and not piled up: after 102 is
    // flushed the file holds 102 and the previous one 101, with 100 gone.
    for (int coins = 101; coins <= 103; ++coins) {
        store.setIntegerForKey("TotalGameCoin", coins);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readFile(path), stateWithCoins(coins));
        EXPECT_EQ(readFile(path + ".prev"), stateWithCoins(coins - 1));
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"settings.txt", "settings.txt.prev"}));
        // A count of 2 would mean the file still shares its data with the previous generation, so
        // that a write in place to one would change both.
        EXPECT_EQ(std::filesystem::hard_link_count(path), 1u);  // a whole file of its own
    }
}

// What the folder holds when the store is opened, and what must come of it.
struct OpenCase {
    const char* what;
    std::optional<std::string> file;      ///< settings.txt
    std::optional<std::string> previous;  ///< settings.txt.prev
    std::optional<int> coinsLoaded;       ///< nothing: the store starts empty
    // Each text is put after the folder's path, so it may carry words that follow the name. The
    // trailing space in "settings.txt " matters: without it the text would also match inside
    // "settings.txt.prev" or "settings.txt.corrupt-1".
    std::vector<std::string> inWarning;   ///< file names the one warning holds; none: no warning
    std::vector<std::string> namesAfter;  ///< the folder afterwards
};

// The entry looks sound, but the last line has no newline. A store that loaded it anyway would
// show 7 coins, a number no case expects.
const std::string kCutShort = "casolara-settings 1\nTotalGameCoin=7";
const std::string kGarbage = "not a settings file\x01\xff";

// The table crosses a good, bad or missing file with a good, bad or missing previous generation,
// nine cases in all. A good file holds 700 coins and a good previous one 600, so the number loaded
// tells which was read.
const std::vector<OpenCase>& openCases() {
    static const std::vector<OpenCase> cases = {
        {"good file",
         stateWithCoins(700),
         stateWithCoins(600),
         700,
         {},
         {"settings.txt", "settings.txt.prev"}},
        {"good file, bad previous (not read)",
         stateWithCoins(700),
         kGarbage,
         700,
         {},
         {"settings.txt", "settings.txt.prev"}},
        {"good file, no previous", stateWithCoins(700), std::nullopt, 700, {}, {"settings.txt"}},
        {"bad file, good previous",
         kCutShort,
         stateWithCoins(600),
         600,
         {"settings.txt ", "settings.txt.corrupt-1", "settings.txt.prev"},
         {"settings.txt.corrupt-1", "settings.txt.prev"}},
        {"bad file, bad previous",
         kCutShort,
         kGarbage,
         std::nullopt,
         {"settings.txt ", "settings.txt.corrupt-1", "settings.txt.prev ", "settings.txt.prev.corrupt-1"},
         {"settings.txt.corrupt-1", "settings.txt.prev.corrupt-1"}},
        {"bad file, no previous",
         kCutShort,
         std::nullopt,
         std::nullopt,
         {"settings.txt ", "settings.txt.corrupt-1", "settings.txt.prev is missing"},
         {"settings.txt.corrupt-1"}},
        {"missing file, good previous",
         std::nullopt,
         stateWithCoins(600),
         600,
         {"settings.txt is missing", "settings.txt.prev"},
         {"settings.txt.prev"}},
        {"missing file, bad previous",
         std::nullopt,
         kGarbage,
         std::nullopt,
         {"settings.txt is missing", "settings.txt.prev ", "settings.txt.prev.corrupt-1"},
         {"settings.txt.prev.corrupt-1"}},
        {"neither (the first start)", std::nullopt, std::nullopt, std::nullopt, {}, {}},
    };
    return cases;
}

TEST(SettingsStoreGenerations, OpeningStartsFromTheNewestUsableGeneration) {
    for (const OpenCase& c : openCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        if (c.file) writeFile(path, *c.file);
        if (c.previous) writeFile(path + ".prev", *c.previous);
        // The capture has to exist before the store, because the warnings under test come from the
        // constructor.
        LogCapture log;
        SettingsStore store(path);

        if (c.coinsLoaded) {
            EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), *c.coinsLoaded);
            EXPECT_TRUE(store.getBoolForKey("isFirst"));
        } else {
            EXPECT_TRUE(store.entries().empty());
        }
        const auto warnings = log.of(LogKind::Warn);
        // Equal counts mean that opening logged nothing of another kind either.
        EXPECT_EQ(log.size(), warnings.size());
        // This stops the test before warnings[0] is read from an empty list. In the cases that
        // expect no warning the loop below has no names, so it never indexes.
        ASSERT_EQ(warnings.size(), c.inWarning.empty() ? 0u : 1u);
        for (const std::string& name : c.inWarning)
            EXPECT_NE(warnings[0].find(dir.file(name)), std::string::npos) << name << " in: " << warnings[0];
        // The whole folder is compared, which also shows that a bad previous generation stays
        // under its own name when the good file made reading it needless.
        EXPECT_EQ(namesIn(dir), c.namesAfter);
        // Nothing unusable is lost: it is kept aside byte for byte.
        if (fileExists(path + ".corrupt-1")) {
            EXPECT_EQ(readFile(path + ".corrupt-1"), *c.file);
        }
        if (fileExists(path + ".prev.corrupt-1")) {
            EXPECT_EQ(readFile(path + ".prev.corrupt-1"), *c.previous);
        }
    }
}

TEST(SettingsStoreGenerations, TemporariesOfAKilledFlushAreRemovedAndNeverRead) {
    const struct {
        const char* what;
        bool fileThere;  ///< a hard-link flush keeps it; a renaming one may not have put it back yet
        int coinsLoaded;
        std::size_t warnings;
    } cases[] = {{"file there", true, 700, 0}, {"file missing", false, 600, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        if (c.fileThere) writeFile(path, stateWithCoins(700));
        writeFile(path + ".prev", stateWithCoins(600));
        writeFile(path + ".tmp-4242", "casolara-settings 1\nTotalGame");
        // Unlike the cut temporary above, this one is whole and would parse. Its 650 matches
        // neither generation, so loading it would show up in the coin count.
        writeFile(path + ".prev.tmp-4242", stateWithCoins(650));
        writeFile(dir.file("other.txt.tmp-1"), "not ours");
        LogCapture log;
        SettingsStore store(path);
        EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), c.coinsLoaded);
        EXPECT_EQ(log.size(), c.warnings);
        EXPECT_FALSE(fileExists(path + ".tmp-4242"));
        EXPECT_FALSE(fileExists(path + ".prev.tmp-4242"));
        EXPECT_TRUE(fileExists(dir.file("other.txt.tmp-1")));
    }
}

// The bad file has been moved aside by the time of the first flush, so there is no current file to
// keep and the previous one must stay at 600. Only the second flush has a good file, 601, to put
// in its place.
TEST(SettingsStoreGenerations, AfterStartingFromThePreviousTheNextFlushKeepsItAsTheStateBefore) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    writeFile(path, kCutShort);
    writeFile(path + ".prev", stateWithCoins(600));
    LogCapture log;
    SettingsStore store(path);
    ASSERT_EQ(store.getIntegerForKey("TotalGameCoin"), 600);
    store.setIntegerForKey("TotalGameCoin", 601);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path), stateWithCoins(601));
    EXPECT_EQ(readFile(path + ".prev"), stateWithCoins(600));
    EXPECT_EQ(readFile(path + ".corrupt-1"), kCutShort);
    store.setIntegerForKey("TotalGameCoin", 602);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path + ".prev"), stateWithCoins(601));
    EXPECT_EQ(log.size(), 1u);  // the one warning of the opening
}

// A file cut at a line end (the disk filled, a copy stopped) parses line by
// line like a whole one; the end line tells it apart.
TEST(SettingsStoreGenerations, AFileTheStoreWroteCutAtAnyLineEndStartsFromThePrevious) {
    // The whole text is made once in a folder of its own, and each cut is then tried in a new
    // folder, so no corrupt-1 is left over from the cut before.
    TempDir source;
    SettingsStore writer(source.file("settings.txt"));
    for (int i = 1; i <= 60; ++i) writer.setIntegerForKey("Key" + std::to_string(i), i);
    writer.setBoolForKey("isFirst", true);
    ASSERT_TRUE(writer.flush());
    const std::string whole = readFile(source.file("settings.txt"));
    // The loop needs the text to end in a newline. It then stops at that last one, where cut + 1
    // equals the size and the file would be whole. The first cut leaves only the header line.
    for (std::size_t cut = whole.find('\n'); cut + 1 < whole.size(); cut = whole.find('\n', cut + 1)) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut + 1));
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        writeFile(path, whole.substr(0, cut + 1));
        writeFile(path + ".prev", stateWithCoins(600));
        LogCapture log;
        SettingsStore store(path);
        // The two entries are those of the previous generation. More would mean that some of the
        // Key entries before the cut had been mixed in.
        EXPECT_EQ(store.entries().size(), 2u);
        EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 600);
        ASSERT_EQ(log.of(LogKind::Warn).size(), 1u);
        EXPECT_EQ(readFile(path + ".corrupt-1"), whole.substr(0, cut + 1));
    }
    // Every byte but the last newline is not whole either.
    TempDir dir;
    // No previous generation is written here, so refusing the file leaves the store empty.
    writeFile(dir.file("settings.txt"), whole.substr(0, whole.size() - 1));
    LogCapture log;
    EXPECT_TRUE(SettingsStore(dir.file("settings.txt")).entries().empty());
    EXPECT_EQ(log.of(LogKind::Warn).size(), 1u);
}

}  // namespace
}  // namespace engine
