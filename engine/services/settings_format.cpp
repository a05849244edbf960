/*
 * Turns settings values into text and back: a header, one key=value line per entry, and an end
 * line with the entry count and a checksum. formatSettings() writes entries in the map's key
 * order, so equal values give equal bytes. parseSettings() checks size, NUL bytes and header, then
 * parseEntries() walks the lines and stops at the first fault. Both directions get the end line
 * from endLine(), so a change there alters what is written and what is accepted together.
 */
#include "settings_format.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// The first form had no end line, so a file cut after a whole line read as whole.
constexpr std::string_view kHeaderWithoutEnd = "casolara-settings 1";
constexpr std::string_view kHeader = "casolara-settings 2";
constexpr std::string_view kEndWord = "end ";
constexpr std::size_t kChecksumDigits = 8;

// FNV-1a: enough to tell a file cut or mixed from the one written.
std::uint32_t checksumOf(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from sign-extending where char is signed, which would
        // make the hash differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// "end <entries> <checksum of every byte before this line>"
std::string endLine(std::size_t count, std::string_view before) {
    char checksum[kChecksumDigits + 1];
    std::snprintf(checksum, sizeof checksum, "%08x", checksumOf(before));
    return std::string(kEndWord) + std::to_string(count) + " " + checksum + "\n";
}

bool parseValue(std::string_view text, SettingsStore::Value& value) {
    if (text == "true" || text == "false") {
        // The flag keeps the form: "true" becomes {true, 1} and is written back as a word, while
        // "1" becomes {false, 1} and stays a number.
        value = {true, text == "true" ? 1 : 0};
        return true;
    }
    if (text.empty() || text.front() == '+') return false;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both checks count: 2147483648 overflows and sets `error`, while "12x" yields 12 but stops
    // before the end.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = {false, number};
    return true;
}

std::string lineError(std::size_t lineNumber, const char* what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

// Fills `values` from the entry lines after the header; with `endLineDue`
// they must close with the end line. Returns the first fault, or "".
std::string parseEntries(std::string_view text, std::size_t bodyStart, bool endLineDue,
                         SettingsValues& values) {
    std::string_view body = text.substr(bodyStart);
    std::size_t lineNumber = 1;
    while (!body.empty()) {
        ++lineNumber;
        const std::size_t newline = body.find('\n');
        if (newline == std::string_view::npos) return lineError(lineNumber, "cut short (no newline)");
        const std::string_view line = body.substr(0, newline);
        // Taken before `body` shrinks: after the 20-byte header line the first entry starts at 20,
        // and after an entry "a=1" with its newline the next starts at 24.
        const std::size_t lineStart = text.size() - body.size();
        body.remove_prefix(newline + 1);
        // A key may itself begin with "end "; the '=' marks such a line as an entry.
        if (endLineDue && line.starts_with(kEndWord) && line.find('=') == std::string_view::npos) {
            if (!body.empty()) return lineError(lineNumber, "lines after the end line");
            // Comparing with a rebuilt line checks count, checksum and exact spelling at once.
            // values.size() equals the number of entry lines read, since repeated keys are
            // refused.
            if (std::string(line) + "\n" != endLine(values.size(), text.substr(0, lineStart)))
                return lineError(lineNumber, "end line does not match the lines before it");
            return {};
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return lineError(lineNumber, "no '='");
        const std::string_view key = line.substr(0, equals);
        if (!SettingsStore::isValidKey(key)) return lineError(lineNumber, "bad key");
        SettingsStore::Value value{};
        if (!parseValue(line.substr(equals + 1), value))
            return lineError(lineNumber, "value is no 32-bit integer or boolean");
        if (!values.emplace(std::string(key), value).second) return lineError(lineNumber, "key repeated");
    }
    if (endLineDue) return lineError(lineNumber, "cut short (no end line)");
    return {};
}

}  // namespace

SettingsParse parseSettings(std::string_view text) {
    if (text.size() > kMaxSettingsFileBytes) return {{}, "larger than 1 MiB"};
    if (text.find('\0') != std::string_view::npos) return {{}, "holds a NUL byte"};
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return {{}, "bad header"};
    const std::string_view header = text.substr(0, newline);
    if (header != kHeader && header != kHeaderWithoutEnd) return {{}, "bad header"};
    SettingsParse result;
    result.error = parseEntries(text, newline + 1, header == kHeader, result.values);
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
    // endLine() runs before the append, so the checksum covers the header and entries but not its
    // own line.
    text += endLine(values.size(), text);
    return text;
}

}  // namespace engine
