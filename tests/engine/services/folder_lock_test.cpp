// One game per save folder: the lock is held while its FolderLock lives, and
// the system gives it up when the holder dies, however it dies.

#include "engine/services/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "test_support.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;
using test::writeFile;

// The lock is a temporary that dies at the end of the return statement, after its status has been
// read. Asking therefore never leaves the folder held, and the tests can ask repeatedly.
FolderLock::Status tryToHold(const std::string& folder) {
    std::string detail;
    return FolderLock::acquire(folder, detail).getStatus();
}

TEST(FolderLock, IsHeldByOneHolderAtATime) {
    TempDir dir;
    std::string detail;
    {
        FolderLock first = FolderLock::acquire(dir.str(), detail);
        ASSERT_TRUE(first.isHeld()) << detail;
        EXPECT_EQ(first.getPath(), dir.str());
        EXPECT_EQ(FolderLock::acquire(dir.str(), detail).getStatus(), FolderLock::Status::HeldElsewhere);
        EXPECT_NE(detail.find(dir.str()), std::string::npos) << detail;
        FolderLock moved = std::move(first);  // moving keeps it held
        EXPECT_EQ(tryToHold(dir.str()), FolderLock::Status::HeldElsewhere);
    }
    EXPECT_EQ(tryToHold(dir.str()), FolderLock::Status::Held) << "given up with its holder";
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string detail;
        FolderLock lock = FolderLock::acquire(dir.str(), detail);
        const char held = lock.isHeld() ? 'y' : 'n';
        // Tells the parent that the attempt to lock is over; without it the parent could ask
        // before the child holds anything.
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        // The child must never return into the test runner. The loop is there because pause
        // returns after a handled signal.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file and a
    // failed assertion, not a hang.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(tryToHold(dir.str()), FolderLock::Status::HeldElsewhere);
    ::kill(child, SIGKILL);
    // SIGKILL runs no destructor, so the release is the system's work. Waiting for the child first
    // makes sure it is really gone before the folder is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(tryToHold(dir.str()), FolderLock::Status::Held);
}

TEST(FolderLock, AMissingFolderCannotBeHeld) {
    TempDir dir;
    std::string detail;
    EXPECT_EQ(FolderLock::acquire(dir.file("missing"), detail).getStatus(), FolderLock::Status::Unlockable);
    EXPECT_NE(detail.find(dir.file("missing")), std::string::npos) << detail;
}

// A lock on a file in the folder was gone with the file: deleting it let a
// second game in. The folder's own lock stays whatever its files become.
TEST(FolderLock, StaysHeldWhateverIsRemovedFromTheFolder) {
    TempDir dir;
    std::string detail;
    FolderLock lock = FolderLock::acquire(dir.str(), detail);
    ASSERT_TRUE(lock.isHeld()) << detail;
    writeFile(dir.file("settings.txt"), "x");
    writeFile(dir.file("settings.lock"), "");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry);
    EXPECT_EQ(tryToHold(dir.str()), FolderLock::Status::HeldElsewhere);
    EXPECT_TRUE(FolderLock::confirmHeld(dir.str(), detail));
}

// A process holding `folder` until it is killed; returns its pid once it holds it.
pid_t holdInAChild(const std::string& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        std::string detail;
        FolderLock lock = FolderLock::acquire(folder, detail);
        const char held = lock.isHeld() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    return told && held == 'y' ? child : -1;
}

void killChild(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// The folder itself removed and made anew (by hand, or by a second game
// started on the same path): before a save the holder takes the new one, or,
// when another game holds it, says so and must not save.
TEST(FolderLock, AFolderMadeAnewIsTakenAgainOrRefusedWhenAnotherGameHoldsIt) {
    TempDir root;
    const std::string folder = root.file("data");
    std::filesystem::create_directories(folder);
    std::string detail;
    FolderLock lock = FolderLock::acquire(folder, detail);
    ASSERT_TRUE(lock.isHeld()) << detail;
    {
        LogCapture captured;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(FolderLock::confirmHeld(folder, detail));
        ASSERT_EQ(captured.of(LogKind::Warn).size(), 1u);
        EXPECT_NE(captured.of(LogKind::Warn)[0].find(folder), std::string::npos);
        EXPECT_EQ(tryToHold(folder), FolderLock::Status::HeldElsewhere) << "the new folder is held";
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const pid_t other = holdInAChild(folder);
    ASSERT_GT(other, 0);
    detail.clear();
    EXPECT_FALSE(FolderLock::confirmHeld(folder, detail));
    EXPECT_NE(detail.find("another game holds the save folder " + folder), std::string::npos) << detail;
    EXPECT_FALSE(FolderLock::confirmHeld(folder, detail)) << "and at every save after";
    killChild(other);
    EXPECT_TRUE(FolderLock::confirmHeld(folder, detail)) << "the other game gone, it is taken again";
    EXPECT_EQ(tryToHold(folder), FolderLock::Status::HeldElsewhere);
}

// The lock once went through a file made in the folder: on a folder the game
// may not write it warned "No such file or directory", and held nothing. The
// folder's own lock needs it readable only; one it may not even read says so.
// As a user who may not write there (root writes anywhere: the test takes root
// to change to "nobody").
TEST(FolderLock, AFolderTheGameMayNotWriteIsHeldAndOneItMayNotReadSaysWhy) {
    if (::getuid() != 0) GTEST_SKIP() << "changing to another user takes root";
    TempDir root;
    const std::string readOnly = root.file("read-only"), unreadable = root.file("unreadable");
    std::filesystem::create_directories(readOnly);
    std::filesystem::create_directories(unreadable);
    namespace fs = std::filesystem;
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(readOnly, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(unreadable, fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec);
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
        std::string detail, unreadableDetail;
        const bool held = FolderLock::acquire(readOnly, detail).isHeld();
        const FolderLock refused = FolderLock::acquire(unreadable, unreadableDetail);
        const std::string report =
            std::string(held ? "held" : "not held: " + detail) + "\n" +
            (refused.getStatus() == FolderLock::Status::Unlockable ? "" : "lockable ") + unreadableDetail;
        if (::write(told[1], report.data(), report.size()) != ssize_t(report.size())) ::_exit(1);
        ::_exit(0);
    }
    ::close(told[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(got));
    ::close(told[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    EXPECT_EQ(report, "held\ncannot open " + unreadable + ": " + std::strerror(EACCES));
}

}  // namespace
}  // namespace engine
