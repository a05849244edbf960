#pragma once
// File operations that survive a kill (or a power cut) at any instant.
// Each returns false and fills `error` with the reason when it fails.

#include <string>
#include <string_view>

namespace engine {

/// mkdir -p, syncing each parent a folder was created in.
bool createFolders(const std::string& folder, std::string& error);
/// Replaces `path` by `bytes`: write `tempPath`, fsync, rename over `path`,
/// fsync the folder. `tempPath` must be in the same folder; it is removed on failure.
bool replaceFileDurably(const std::string& path, const std::string& tempPath, std::string_view bytes,
                        std::string& error);
/// Renames `path` to "<path><suffix><n>" for the first n from 1 that is not
/// taken (an earlier file is never overwritten). Returns the new path, or "".
std::string moveAsideWithoutOverwriting(const std::string& path, const std::string& suffix,
                                        std::string& error);
/// The folder part of `path` ("." when it has none).
std::string folderOf(const std::string& path);

}  // namespace engine
