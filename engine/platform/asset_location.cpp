/*
 * Resolves the running executable's real path, tests for the installed pack beside it, and falls
 * back to the folder compiled in when either step fails.
 */
#include "asset_location.h"

#include <system_error>

#ifndef CASOLARA_DEFAULT_ASSET_DIR
#define CASOLARA_DEFAULT_ASSET_DIR "assets"
#endif
// From the installed program's folder to the installed pack.
#ifndef CASOLARA_INSTALLED_ASSET_DIR
#define CASOLARA_INSTALLED_ASSET_DIR "../share/casolara/assets"
#endif

namespace engine {

std::filesystem::path installedPackFor(const std::filesystem::path& program) {
    // Folds the ".." by text alone, without reading the disk: /opt/bin/casolara gives
    // /opt/share/casolara/assets.
    return (program.parent_path() / CASOLARA_INSTALLED_ASSET_DIR).lexically_normal();
}

std::string defaultAssetDir() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = installedPackFor(program);
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return CASOLARA_DEFAULT_ASSET_DIR;
}

}  // namespace engine
