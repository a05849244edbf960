#include "durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {
namespace {

FileFault& installedFault() {
    static FileFault fault;
    return fault;
}

// True (with errno set) when a test has this step fail.
bool faulted(FileStep step, const std::string& path) {
    const FileFault& fault = installedFault();
    if (!fault) return false;
    const int code = fault(step, path);
    if (code == 0) return false;
    errno = code;
    return true;
}

// A file descriptor closed on scope exit.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    /// Closes now, so that a late write error (reported by close) is seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool fail(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

bool syncFolder(const std::string& folder, std::string& error) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return fail(error, "open folder " + folder);
    if (faulted(FileStep::Sync, folder) || ::fsync(dir.get()) != 0)
        return fail(error, "fsync folder " + folder);
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAndSync(const std::string& path, std::string_view bytes, std::string& error) {
    Descriptor file(faulted(FileStep::Create, path)
                        ? -1
                        : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) return fail(error, "create " + path);
    if (faulted(FileStep::Write, path) || !writeAll(file.get(), bytes)) return fail(error, "write " + path);
    if (faulted(FileStep::Sync, path) || ::fsync(file.get()) != 0) return fail(error, "fsync " + path);
    if (!file.close()) return fail(error, "close " + path);
    return true;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// rename() that refuses to replace an existing `to`.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifndef __EMSCRIPTEN__  // the browser's file system has no renameat2
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without RENAME_NOREPLACE: link() refuses to replace too.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The file being replaced goes to `previousPath` in one rename, so `path` is
// missing until the new file is renamed in: a reader then finds only the
// previous generation. A file that is already gone has nothing to keep.
bool keepByRename(const ReplacedFile& file, std::string& error) {
    if (faulted(FileStep::KeepPrevious, file.previousPath))
        return fail(error, "rename " + file.path + " to " + file.previousPath);
    if (::rename(file.path.c_str(), file.previousPath.c_str()) == 0 || errno == ENOENT) return true;
    return fail(error, "rename " + file.path + " to " + file.previousPath);
}

// Errors of link() that mean the file system keeps one name per file.
bool hardLinksUnsupported(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == EMLINK;
}

// The file being replaced gets a second name, renamed over `previousPath`:
// `path` and `previousPath` both hold a whole file at every instant, and no
// byte is copied.
bool keepByHardLink(const ReplacedFile& file, std::string& error) {
    if (faulted(FileStep::KeepPrevious, file.previousPath))
        return fail(error, "link " + file.path + " to " + file.previousTempPath);
    if (::link(file.path.c_str(), file.previousTempPath.c_str()) != 0) {
        if (errno == ENOENT) return true;
        if (hardLinksUnsupported(errno)) return keepByRename(file, error);
        return fail(error, "link " + file.path + " to " + file.previousTempPath);
    }
    const bool renamed = ::rename(file.previousTempPath.c_str(), file.previousPath.c_str()) == 0;
    if (!renamed) fail(error, "rename " + file.previousTempPath + " to " + file.previousPath);
    // A rename between two names of one file does nothing and leaves both: so
    // it is when a flush was killed right after this step, leaving
    // `previousPath` as a name of `path`. The second name must not stay.
    ::unlink(file.previousTempPath.c_str());
    return renamed;
}

bool keepPreviousFile(const ReplacedFile& file, KeepPrevious keep, std::string& error) {
    switch (keep) {
        case KeepPrevious::No:
            return true;
        case KeepPrevious::ByHardLink:
            return keepByHardLink(file, error);
        case KeepPrevious::ByRename:
            return keepByRename(file, error);
    }
    return true;
}

}  // namespace

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool createFolders(const std::string& folder, std::string& error) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        errno = ENOTDIR;
        return fail(error, "folder " + folder);
    }
    const std::string parent = folderOf(folder);
    if (parent != folder && !createFolders(parent, error)) return false;
    if (faulted(FileStep::MakeFolder, folder) || (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST))
        return fail(error, "mkdir " + folder);
    // The new folder's name lives in its parent: sync that so it survives.
    return syncFolder(parent, error);
}

ReplaceOutcome replaceFileDurably(const ReplacedFile& file, std::string_view bytes, KeepPrevious keep) {
    ReplaceOutcome outcome;
    if (!writeAndSync(file.tempPath, bytes, outcome.error)) {
        ::unlink(file.tempPath.c_str());
        return outcome;
    }
    // Progress the player made matters more than the generation before it:
    // the new file goes in even when the old one cannot be kept.
    keepPreviousFile(file, keep, outcome.previousError);
    if (faulted(FileStep::Rename, file.path) || ::rename(file.tempPath.c_str(), file.path.c_str()) != 0) {
        fail(outcome.error, "rename " + file.tempPath + " to " + file.path);
        ::unlink(file.tempPath.c_str());
        return outcome;
    }
    outcome.written = syncFolder(folderOf(file.path), outcome.error);
    return outcome;
}

std::string moveAsideWithoutOverwriting(const std::string& path, const std::string& suffix,
                                        std::string& error) {
    constexpr int kMaxAttempts = 10000;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const std::string aside = path + suffix + std::to_string(n);
        if (renameWithoutReplacing(path, aside)) {
            std::string ignored;
            syncFolder(folderOf(path), ignored);
            return aside;
        }
        if (errno != EEXIST) {
            fail(error, "rename " + path + " to " + aside);
            return {};
        }
    }
    error = "every name " + path + suffix + "<n> is taken";
    return {};
}

void setFileFaultForTesting(FileFault fault) {
    installedFault() = std::move(fault);
}

}  // namespace engine
