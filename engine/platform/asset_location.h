#pragma once
// Where a run finds its asset pack when --assets is not given. An installed
// program reads the pack installed with it (PREFIX/share/casolara/assets
// beside PREFIX/bin/casolara, wherever PREFIX was put or moved); a program
// in the build tree reads the pack the build made.

#include <filesystem>
#include <string>

namespace engine {

/// The installed pack's folder for the program file `program`; it may not exist.
std::filesystem::path installedPackFor(const std::filesystem::path& program);

/// The installed pack beside the running program when there is one, else
/// the built pack.
std::string defaultAssetDir();

}  // namespace engine
