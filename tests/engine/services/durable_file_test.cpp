/*
 * Runs replaceFileDurably on small text files in fresh temporary folders, then reads the folder
 * back to see what the file and its previous generation hold. The cases go from plain replaces,
 * through a folder left halfway by a killed replace and a previous path that cannot be
 * overwritten, to failures forced at a chosen step. Those failures come from a hook that is set
 * outside the call under test, so it has to be cleared again before the next case runs.
 */
#include "durable_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "test_support.h"

namespace engine {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The order follows the fields of ReplacedFile: the file, its previous generation, then a
// temporary for each. All four share one folder, since a rename cannot cross file systems.
ReplacedFile filesIn(const TempDir& dir) {
    return {dir.file("save.txt"), dir.file("save.txt.prev"), dir.file("save.txt.tmp-1"),
            dir.file("save.txt.prev.tmp-1")};
}

// Only the file and its previous generation may be left in the folder.
void expectNoTemporaries(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.str())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "save.txt" || name == "save.txt.prev") << name;
    }
}

// One way of replacing and its result. previousAfter is "old" where the replaced file was kept,
// and "older" where keeping was not asked for or there was no file to keep.
struct Replacement {
    const char* what;
    KeepPrevious keep;
    bool hadFile;
    const char* previousAfter;  ///< what the previous generation holds afterwards
};

TEST(DurableFile, ReplacingKeepsTheFileItReplacesAsAsked) {
    const Replacement cases[] = {
        {"kept by hard link", KeepPrevious::ByHardLink, true, "old"},
        {"kept by rename", KeepPrevious::ByRename, true, "old"},
        {"not kept", KeepPrevious::No, true, "older"},
        {"hard link, no file yet", KeepPrevious::ByHardLink, false, "older"},
        {"rename, no file yet", KeepPrevious::ByRename, false, "older"},
    };
    for (const Replacement& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ReplacedFile file = filesIn(dir);
        if (c.hadFile) writeFile(file.path, "old");
        // Written in every case, so that a previous generation left alone can be told from one
        // that was replaced or removed.
        writeFile(file.previousPath, "older");
        const ReplaceOutcome outcome = replaceFileDurably(file, "new", c.keep);
        ASSERT_TRUE(outcome.written) << outcome.error;
        // Having no file to keep is not an error, so this stays empty in the two "no file yet"
        // cases as well.
        EXPECT_EQ(outcome.previousError, "");
        EXPECT_EQ(readFile(file.path), "new");
        EXPECT_EQ(readFile(file.previousPath), c.previousAfter);
        expectNoTemporaries(dir);
    }
}

TEST(DurableFile, AHardLinkedPreviousIsAFileOfItsOwnAfterTheNextReplace) {
    TempDir dir;
    const ReplacedFile file = filesIn(dir);
    writeFile(file.path, "old");
    // A replace killed between keeping the previous and renaming the new file in
    // leaves both names on one file; renaming one name over the other does nothing.
    ASSERT_EQ(::link(file.path.c_str(), file.previousPath.c_str()), 0);
    // With both names on one file, a temporary link to it renamed over the previous name would
    // report success and stay in the folder. The replace has to cope with that, and
    // expectNoTemporaries below would find the leftover.
    ASSERT_TRUE(replaceFileDurably(file, "new", KeepPrevious::ByHardLink).written);
    EXPECT_EQ(readFile(file.path), "new");
    EXPECT_EQ(readFile(file.previousPath), "old");
    expectNoTemporaries(dir);
    ASSERT_TRUE(replaceFileDurably(file, "newer", KeepPrevious::ByHardLink).written);
    EXPECT_EQ(readFile(file.previousPath), "new");
    // A count of 1 on each name shows that the two generations no longer share a file, so writing
    // to one cannot change the other.
    EXPECT_EQ(std::filesystem::hard_link_count(file.path), 1u);
    EXPECT_EQ(std::filesystem::hard_link_count(file.previousPath), 1u);
}

TEST(DurableFile, APreviousGenerationThatCannotBeReplacedDoesNotStopTheNewFile) {
    for (const KeepPrevious keep : {KeepPrevious::ByHardLink, KeepPrevious::ByRename}) {
        SCOPED_TRACE(keep == KeepPrevious::ByHardLink ? "hard link" : "rename");
        TempDir dir;
        const ReplacedFile file = filesIn(dir);
        writeFile(file.path, "old");
        // No file can be renamed over a folder that holds something.
        std::filesystem::create_directories(file.previousPath + "/inside");
        const ReplaceOutcome outcome = replaceFileDurably(file, "new", keep);
        // The two outcomes are reported apart: the new file is in place, so written is true, while
        // previousError names the path that could not be replaced.
        EXPECT_TRUE(outcome.written) << outcome.error;
        EXPECT_NE(outcome.previousError.find(file.previousPath), std::string::npos) << outcome.previousError;
        EXPECT_EQ(readFile(file.path), "new");
        EXPECT_TRUE(std::filesystem::is_directory(file.previousPath + "/inside"));
        EXPECT_FALSE(fileExists(file.tempPath));
        EXPECT_FALSE(fileExists(file.previousTempPath));
    }
}

// Undoes an injected fault however the test ends.
struct InjectedFault {
    explicit InjectedFault(FileFault fault) { setFileFaultForTesting(std::move(fault)); }
    // Runs on a failed ASSERT too, which returns from the test early. A fault left installed would
    // break the file operations of later tests.
    ~InjectedFault() { setFileFaultForTesting(nullptr); }
};

TEST(DurableFile, AFailedWriteLeavesBothGenerationsAndNoTemporary) {
    // The texts are the C library's messages for these codes in glibc's wording; another C library
    // may word them differently.
    const struct {
        const char* what;
        FileStep step;
        int code;
        const char* inError;
    } cases[] = {
        {"full disk", FileStep::Write, ENOSPC, "No space left on device"},
        {"read-only folder", FileStep::Create, EROFS, "Read-only file system"},
        {"sync refused", FileStep::Sync, EIO, "Input/output error"},
        {"rename refused", FileStep::Rename, EACCES, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ReplacedFile file = filesIn(dir);
        writeFile(file.path, "old");
        writeFile(file.previousPath, "older");
        // Returns an error code at the chosen step and 0 at the others, which lets them go ahead
        // for real. With FileStep::Sync, for example, the file is created and written before EIO
        // comes back.
        const InjectedFault fault(
            [&](FileStep step, const std::string&) { return step == c.step ? c.code : 0; });
        const ReplaceOutcome outcome = replaceFileDurably(file, "new", KeepPrevious::ByRename);
        EXPECT_FALSE(outcome.written);
        EXPECT_NE(outcome.error.find(c.inError), std::string::npos) << outcome.error;
        // The message has to say where it failed as well as why, so a path inside the folder must
        // be in it.
        EXPECT_NE(outcome.error.find(dir.str()), std::string::npos) << outcome.error;
        // The old file is where a reader looks first, or kept as the previous generation.
        EXPECT_EQ(readFile(fileExists(file.path) ? file.path : file.previousPath), "old");
        EXPECT_FALSE(fileExists(file.tempPath));
        EXPECT_FALSE(fileExists(file.previousTempPath));
    }
}

}  // namespace
}  // namespace engine
