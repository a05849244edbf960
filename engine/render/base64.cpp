#include "base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotBase64 = -1;

// Each character's six bits, kNotBase64 for the characters outside the alphabet.
constexpr std::array<std::int8_t, 256> kSixBits = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotBase64);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[std::uint8_t(kAlphabet[i])] = std::int8_t(i);
    return table;
}();

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int pendingBits = 0;
    std::size_t characters = 0, padding = 0;
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t six = kSixBits[std::uint8_t(c)];
        if (six == kNotBase64 || padding > 0)
            return std::nullopt;  // a stray character, or text after the end
        ++characters;
        bits = (bits << 6) | std::uint32_t(six);
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes.push_back(std::uint8_t(bits >> pendingBits));
        }
    }
    // Every four characters make three bytes; a last group of one makes none.
    const bool wholeGroups = padding == 0 || (characters + padding) % 4 == 0;
    if (characters % 4 == 1 || padding > 2 || !wholeGroups) return std::nullopt;
    return bytes;
}

}  // namespace engine
