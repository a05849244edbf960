#pragma once
// One game per save folder: an advisory lock (flock) on the folder itself,
// held for as long as the FolderLock lives. The system drops it when the
// process ends, however it ends, so a killed game never leaves it held.
// Locking the folder, not a file in it, keeps the lock whatever is removed
// from the folder; a folder removed and made anew (by hand, or by a second
// game started on the same path) is noticed before each save (confirmHeld):
// the game takes the new folder's lock, and saves nothing while another game
// holds it.

#include <string>

namespace engine {

class FolderLock {
public:
    /// What came of trying to hold a folder.
    enum class Status {
        Held,           ///< this process holds it
        HeldElsewhere,  ///< another process holds it: leave the folder alone
        Unlockable,     ///< no lock can be taken there (no such folder, no locking)
    };

    /// Tries to hold `folder` without waiting. `detail` says why when it is not Held.
    static FolderLock acquire(const std::string& folder, std::string& detail);
    /// Before writing into `folder`: false (with the reason in `detail`) when
    /// this process held it but another game holds what stands under its name
    /// now. A folder replaced since this process took it is taken again (with
    /// a warning); a folder this process never held is not checked.
    static bool confirmHeld(const std::string& folder, std::string& detail);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Status getStatus() const { return status_; }
    bool isHeld() const { return status_ == Status::Held; }
    /// The folder held (or not).
    const std::string& getPath() const { return path_; }

private:
    FolderLock(Status status, std::string path) : status_(status), path_(std::move(path)) {}
    void release();
    Status status_;
    std::string path_;
};

}  // namespace engine
