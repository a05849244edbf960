#pragma once
// One game per save folder: an advisory lock (flock) on "settings.lock" in the
// folder, held for as long as the FolderLock lives. The system drops it when
// the process ends, however it ends, so a killed game never leaves it held.

#include <string>
#include <utility>

namespace engine {

/// The file in a save folder whose lock holds the folder.
inline constexpr const char* kFolderLockFileName = "settings.lock";

class FolderLock {
public:
    /// What came of trying to hold a folder.
    enum class Status {
        Held,           ///< this process holds it
        HeldElsewhere,  ///< another process holds it: leave the folder alone
        Unlockable,     ///< no lock can be taken there (no lock file can be made, no locking)
    };

    /// Tries to hold `folder` without waiting. `detail` says why when it is not Held.
    static FolderLock acquire(const std::string& folder, std::string& detail);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Status getStatus() const { return status_; }
    bool isHeld() const { return status_ == Status::Held; }
    /// The lock file's path.
    const std::string& getPath() const { return path_; }

private:
    FolderLock(Status status, std::string path, int fd) : status_(status), path_(std::move(path)), fd_(fd) {}
    void release();
    Status status_;
    std::string path_;
    int fd_;
};

}  // namespace engine
