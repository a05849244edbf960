#pragma once
// The text form of the settings store (see settings_store.h for the format).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/settings_store.h"

namespace engine {

using SettingsValues = std::map<std::string, SettingsStore::Value>;

/// Files above this size are refused unread, and the store never writes one.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

struct SettingsParse {
    SettingsValues values;
    std::string error;  ///< empty when the whole text was valid
};

/// All or nothing: on any fault `values` is empty and `error` says where.
/// Reads the form the store writes and the earlier one without an end line.
SettingsParse parseSettings(std::string_view text);
std::string formatSettings(const SettingsValues& values);
std::string formatSettingsValue(SettingsStore::Value value);

}  // namespace engine
