/*
 * Holds an exclusive flock on a lock file inside a folder for as long as the returned object owns
 * the open descriptor. Acquiring tries once without waiting and answers with a status, plus a
 * reason in `detail` when the lock was not obtained. Only a held lock carries a descriptor: a move
 * hands it over, and release or destruction closes it.
 */
#include "engine/services/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

// The lock file of a folder the game may not write (read-only, say) can still
// be locked when it is there: flock needs no write access.
int openLockFile(const std::string& path) {
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // Only a refusal of write access is worth the read-only try, which cannot create the file.
    if (fd >= 0 || (errno != EROFS && errno != EACCES && errno != EPERM)) return fd;
    return ::open(path.c_str(), O_RDONLY | flags);
}

}  // namespace

FolderLock FolderLock::acquire(const std::string& folder, std::string& detail) {
    std::string path = (std::filesystem::path(folder) / kFolderLockFileName).string();
    const int fd = openLockFile(path);
    if (fd < 0) {
        detail = "cannot open " + path + ": " + std::strerror(errno);
        return {Status::Unlockable, std::move(path), -1};
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return {Status::Held, std::move(path), fd};
    // Saved first because close() may change errno.
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK) {
        detail = path + " is locked by another process";
        return {Status::HeldElsewhere, std::move(path), -1};
    }
    detail = "cannot lock " + path + ": " + std::strerror(code);
    return {Status::Unlockable, std::move(path), -1};
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : status_(other.status_), path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up before the other's descriptor replaces it, or that
        // descriptor would leak.
        release();
        status_ = other.status_;
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second release do nothing.
    fd_ = -1;
}

}  // namespace engine
