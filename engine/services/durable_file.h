#pragma once
// File operations that survive a kill (or a power cut) at any instant.
// Each returns false and fills `error` with the reason when it fails.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The names one durable replacement touches, all in one folder.
struct ReplacedFile {
    std::string path;              ///< the file being replaced
    std::string previousPath;      ///< where the file it replaces is kept
    std::string tempPath;          ///< the new bytes, until they are renamed to `path`
    std::string previousTempPath;  ///< the second name of `path`, until renamed to `previousPath`
};

/// What becomes of the file being replaced.
enum class KeepPrevious {
    No,          ///< nothing to keep (no file yet, or one not worth keeping)
    ByHardLink,  ///< a second name for it: `path` stays whole at every instant
    ByRename,    ///< renamed away first: `path` is missing for an instant
};

/// How a replacement went.
struct ReplaceOutcome {
    bool written = false;       ///< `path` holds the new bytes, synced
    std::string error;          ///< why they were not written
    std::string previousError;  ///< why the replaced file was not kept (the new one was written all the same)
};

/// Replaces `file.path` by `bytes`: write `tempPath`, fsync it, keep the old
/// file as `previousPath` (see KeepPrevious), rename `tempPath` over `path`,
/// fsync the folder. ByHardLink falls back to ByRename on a file system
/// without hard links. A previous generation that cannot be kept (a folder in
/// its place, say) does not stop the new file. Temporaries are removed on failure.
ReplaceOutcome replaceFileDurably(const ReplacedFile& file, std::string_view bytes, KeepPrevious keep);
/// Renames `path` to "<path><suffix><n>" for the first n from 1 that is not
/// taken (an earlier file is never overwritten). Returns the new path, or "".
std::string moveAsideWithoutOverwriting(const std::string& path, const std::string& suffix,
                                        std::string& error);
/// mkdir -p, syncing each parent a folder was created in.
bool createFolders(const std::string& folder, std::string& error);
/// The folder part of `path` ("." when it has none).
std::string folderOf(const std::string& path);

/// The steps of the operations above that can fail for want of room or rights.
enum class FileStep { MakeFolder, Create, Write, Sync, KeepPrevious, Rename };
/// A full disk or a read-only folder cannot be made without mount rights, and
/// root writes through a folder's permissions: tests stand in for them. While
/// set, each step asks `fault` first (with the path it is about to touch) and
/// fails with the errno it returns, as the system would; 0 lets it go on.
using FileFault = std::function<int(FileStep step, const std::string& path)>;
void setFileFaultForTesting(FileFault fault);

}  // namespace engine
