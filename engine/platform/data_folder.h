#pragma once
// Where the game keeps its saves when no --data-dir is given: never a path
// relative to the folder the game happened to be started from.

#include <functional>
#include <optional>
#include <string>

namespace engine {

/// The user's home as the password database holds it (getpwuid_r); nothing
/// when the user has no entry or the entry no home.
std::optional<std::string> homeFromPasswordDatabase();

/// The data folder from these: "$XDG_DATA_HOME/casolara" when XDG_DATA_HOME is
/// an absolute path (a relative one is ignored, as the XDG rules ask), else
/// "$HOME/.local/share/casolara" when HOME is absolute, else the same under
/// the home that `passwordHome` gives when that is absolute; nothing else.
/// Null or empty stands for unset.
std::optional<std::string> chooseDataDir(const char* xdgDataHome, const char* home,
                                         const std::function<std::optional<std::string>()>& passwordHome);

/// chooseDataDir from the environment and the password database.
std::optional<std::string> defaultDataDir();

/// The line a start without any data folder prints before it exits.
inline constexpr const char* kNoDataDirLine =
    "casolara: no folder to save in: neither XDG_DATA_HOME nor HOME is an absolute path and the "
    "password database gives no home for this user; give one with --data-dir DIR";

}  // namespace engine
