// One game per save folder: the lock is held while its FolderLock lives, and
// the system gives it up when the holder dies, however it dies.

#include "engine/services/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace engine {
namespace {

using test::TempDir;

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
        EXPECT_EQ(first.getPath(), dir.file("settings.lock"));
        // The second attempt comes from the same process and must still be refused. Locks that
        // belong to a process, such as classic fcntl record locks, would let it through.
        EXPECT_EQ(FolderLock::acquire(dir.str(), detail).getStatus(), FolderLock::Status::HeldElsewhere);
        EXPECT_NE(detail.find(dir.file("settings.lock")), std::string::npos) << detail;
        FolderLock moved = std::move(first);  // moving keeps it held
        // The emptied first is still in scope here, so this shows that the lock went to moved and
        // was not given up on the way.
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

TEST(FolderLock, AFolderWithNoRoomForTheLockFileCannotBeHeld) {
    TempDir dir;
    std::string detail;
    // A folder that does not exist is told apart from one in use: Unlockable, not HeldElsewhere.
    EXPECT_EQ(FolderLock::acquire(dir.file("missing"), detail).getStatus(), FolderLock::Status::Unlockable);
    EXPECT_NE(detail.find(dir.file("missing")), std::string::npos) << detail;
}

}  // namespace
}  // namespace engine
