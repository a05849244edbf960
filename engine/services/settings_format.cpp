#include "settings_format.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kHeader = "casolara-settings 1";

bool parseValue(std::string_view text, SettingsStore::Value& value) {
    if (text == "true" || text == "false") {
        value = {true, text == "true" ? 1 : 0};
        return true;
    }
    if (text.empty() || text.front() == '+') return false;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = {false, number};
    return true;
}

std::string lineError(std::size_t lineNumber, const char* what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

// Fills `values` from the entry lines; returns the first fault, or "".
std::string parseEntries(std::string_view body, SettingsValues& values) {
    std::size_t lineNumber = 1;
    while (!body.empty()) {
        ++lineNumber;
        const std::size_t newline = body.find('\n');
        if (newline == std::string_view::npos) return lineError(lineNumber, "cut short (no newline)");
        const std::string_view line = body.substr(0, newline);
        body.remove_prefix(newline + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return lineError(lineNumber, "no '='");
        const std::string_view key = line.substr(0, equals);
        if (!SettingsStore::isValidKey(key)) return lineError(lineNumber, "bad key");
        SettingsStore::Value value{};
        if (!parseValue(line.substr(equals + 1), value))
            return lineError(lineNumber, "value is no 32-bit integer or boolean");
        if (!values.emplace(std::string(key), value).second) return lineError(lineNumber, "key repeated");
    }
    return {};
}

}  // namespace

SettingsParse parseSettings(std::string_view text) {
    if (text.size() > kMaxSettingsFileBytes) return {{}, "larger than 1 MiB"};
    if (text.find('\0') != std::string_view::npos) return {{}, "holds a NUL byte"};
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos || text.substr(0, newline) != kHeader) return {{}, "bad header"};
    SettingsParse result;
    result.error = parseEntries(text.substr(newline + 1), result.values);
    if (!result.error.empty()) result.values.clear();
    return result;
}

std::string formatSettingsValue(SettingsStore::Value value) {
    if (value.isBool) return value.number != 0 ? "true" : "false";
    return std::to_string(value.number);
}

std::string formatSettings(const SettingsValues& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += formatSettingsValue(value);
        text += '\n';
    }
    return text;
}

}  // namespace engine
