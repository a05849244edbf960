#include "engine/services/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/services/log.h"

namespace engine {
namespace {

// The folders this process holds, by their path, with the descriptor that
// holds each. One game holds one; the store asks for its own before each save.
std::map<std::string, int>& heldFolders() {
    static std::map<std::string, int> held;
    return held;
}

std::string keyOf(const std::string& folder) {
    return std::filesystem::path(folder).lexically_normal().string();
}

// True when `fd` is still the folder named `path` (not one removed since).
bool isStillNamed(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

struct Taken {
    FolderLock::Status status = FolderLock::Status::Unlockable;
    int fd = -1;
};

// A folder can be locked whatever the game may write in it (read-only, say):
// flock needs it open for reading only.
Taken takeLock(const std::string& folder, std::string& detail) {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            detail = "cannot open " + folder + ": " + std::strerror(errno);
            return {};
        }
        int result = 0;
        do {
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK) {
                detail = folder + " is held by another game";
                return {FolderLock::Status::HeldElsewhere, -1};
            }
            detail = "cannot lock " + folder + ": " + std::strerror(code);
            return {};
        }
        // Replaced between the open and the lock: the folder there now is the one to hold.
        if (isStillNamed(fd, folder)) return {FolderLock::Status::Held, fd};
        ::close(fd);
    }
    detail = folder + " was replaced each time it was being locked";
    return {};
}

}  // namespace

FolderLock FolderLock::acquire(const std::string& folder, std::string& detail) {
    const Taken taken = takeLock(folder, detail);
    if (taken.status != Status::Held) return {taken.status, folder};
    const std::string key = keyOf(folder);
    if (const auto known = heldFolders().find(key); known != heldFolders().end()) ::close(known->second);
    heldFolders()[key] = taken.fd;
    return {Status::Held, folder};
}

bool FolderLock::confirmHeld(const std::string& folder, std::string& detail) {
    const auto held = heldFolders().find(keyOf(folder));
    if (held == heldFolders().end() || isStillNamed(held->second, folder)) return true;
    std::string why;
    const Taken taken = takeLock(folder, why);
    switch (taken.status) {
        case Status::Held:
            ::close(held->second);
            held->second = taken.fd;
            warn("the save folder %s was removed and made anew while the game ran; holding the new one",
                 folder.c_str());
            return true;
        case Status::HeldElsewhere:
            detail = "another game holds the save folder " + folder +
                     " now (it was removed and made anew while this game ran)";
            return false;
        case Status::Unlockable:
            break;  // no folder to hold now: the save makes it, and the next one holds it
    }
    return true;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : status_(std::exchange(other.status_, Status::Unlockable)), path_(std::move(other.path_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        status_ = std::exchange(other.status_, Status::Unlockable);
        path_ = std::move(other.path_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (status_ != Status::Held) return;
    status_ = Status::Unlockable;
    const auto held = heldFolders().find(keyOf(path_));
    if (held == heldFolders().end()) return;
    ::close(held->second);
    heldFolders().erase(held);
}

}  // namespace engine
