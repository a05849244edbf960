#pragma once
// The pack folder and its ownership marker: the generator only ever writes into a
// folder it created itself, so a mistyped path never overwrites someone's files.

#include <filesystem>
#include <string>

namespace assetgen {

inline constexpr const char* kPackMarker = ".casolara-pack";

/// Makes `folder` ready for a pack. A missing or empty folder is created and
/// marked; a folder with the marker is reused (its files are rewritten in place).
/// A non-empty folder without the marker, or a path that is not a folder, is
/// refused: returns false with `error` saying why, and nothing is touched.
bool preparePackFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace assetgen
