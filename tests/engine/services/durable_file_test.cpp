#include "durable_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace engine {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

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
        writeFile(file.previousPath, "older");
        std::string error;
        ASSERT_TRUE(replaceFileDurably(file, "new", c.keep, error)) << error;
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
    std::string error;
    ASSERT_TRUE(replaceFileDurably(file, "new", KeepPrevious::ByHardLink, error)) << error;
    EXPECT_EQ(readFile(file.path), "new");
    EXPECT_EQ(readFile(file.previousPath), "old");
    expectNoTemporaries(dir);
    ASSERT_TRUE(replaceFileDurably(file, "newer", KeepPrevious::ByHardLink, error)) << error;
    EXPECT_EQ(readFile(file.previousPath), "new");
    EXPECT_EQ(std::filesystem::hard_link_count(file.path), 1u);
    EXPECT_EQ(std::filesystem::hard_link_count(file.previousPath), 1u);
}

TEST(DurableFile, AFailedReplaceLeavesBothGenerationsAndNoTemporary) {
    TempDir dir;
    const ReplacedFile file = filesIn(dir);
    writeFile(file.path, "old");
    writeFile(file.previousPath, "older");
    // The previous generation cannot be replaced by a file while it is a folder
    // that holds something.
    std::filesystem::remove(file.previousPath);
    std::filesystem::create_directories(file.previousPath + "/inside");
    std::string error;
    EXPECT_FALSE(replaceFileDurably(file, "new", KeepPrevious::ByHardLink, error));
    EXPECT_NE(error.find(file.previousPath), std::string::npos) << error;
    EXPECT_EQ(readFile(file.path), "old");
    EXPECT_FALSE(fileExists(file.tempPath));
    EXPECT_FALSE(fileExists(file.previousTempPath));
}

}  // namespace
}  // namespace engine
