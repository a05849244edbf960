#include "data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isAbsolute(const char* path) {
    return path && *path && fs::path(path).is_absolute();
}

}  // namespace

std::optional<std::string> homeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    int result = 0;
    // A long entry wants a larger buffer than the system suggests.
    while ((result = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (std::size_t{1} << 20))
        buffer.resize(buffer.size() * 2);
    if (result != 0 || !found || !found->pw_dir || !*found->pw_dir) return std::nullopt;
    return std::string(found->pw_dir);
}

std::optional<std::string> chooseDataDir(const char* xdgDataHome, const char* home,
                                         const std::function<std::optional<std::string>()>& passwordHome) {
    if (isAbsolute(xdgDataHome)) return (fs::path(xdgDataHome) / "casolara").string();
    const auto under = [](const std::string& base) {
        return (fs::path(base) / ".local" / "share" / "casolara").string();
    };
    if (isAbsolute(home)) return under(home);
    const std::optional<std::string> fromDatabase = passwordHome();
    if (fromDatabase && isAbsolute(fromDatabase->c_str())) return under(*fromDatabase);
    return std::nullopt;
}

std::optional<std::string> defaultDataDir() {
    return chooseDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), homeFromPasswordDatabase);
}

}  // namespace engine
