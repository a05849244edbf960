#pragma once
// The settings file as it lies on disk, read the way a tester would read it:
// what a game killed now would start from, whatever the game holds in memory.

#include <map>
#include <optional>
#include <string>

namespace autoplay {

/// The keys and printed values of the settings file at `path` (its first line
/// is the format's header); none when it cannot be read.
std::optional<std::map<std::string, std::string>> readStoreFile(const std::string& path);

}  // namespace autoplay
