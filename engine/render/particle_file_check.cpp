#include "particle_file_check.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view kMagic = "bplist";
constexpr std::size_t kHeaderBytes = 8;  // "bplist00"
constexpr std::size_t kTrailerBytes = 32;
constexpr unsigned kAsciiString = 0x5, kUtf16String = 0x6, kInteger = 0x1;
constexpr unsigned kArray = 0xA, kDict = 0xD;  // 0xB and 0xC, sets, between them
constexpr unsigned kCountFollows = 0xF;        // the object's count is an integer object after its marker

// The big-endian unsigned number of `width` bytes at `at`, when they are inside `bytes`.
std::optional<std::uint64_t> readNumber(std::string_view bytes, std::uint64_t at, std::uint64_t width) {
    if (width == 0 || width > 8 || at > bytes.size() || width > bytes.size() - at) return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct StringObject {
    std::uint64_t start, length;  // bytes of text after the object's header
};

// The text of the string object at `at` (nothing for other objects), or false
// when its header or text runs past `end`.
bool findString(std::string_view bytes, std::uint64_t at, std::uint64_t end,
                std::optional<StringObject>& found) {
    found.reset();
    const auto marker = static_cast<unsigned char>(bytes[at]);
    const unsigned type = marker >> 4;
    if (type != kAsciiString && type != kUtf16String) return true;
    std::uint64_t count = marker & 0xF, start = at + 1;
    if (count == kCountFollows) {
        if (start >= end) return false;
        const auto sizeMarker = static_cast<unsigned char>(bytes[start]);
        if ((sizeMarker >> 4) != kInteger || (sizeMarker & 0xF) > 3) return false;
        const std::uint64_t width = std::uint64_t{1} << (sizeMarker & 0xF);
        const std::optional<std::uint64_t> n = readNumber(bytes, start + 1, width);
        if (!n) return false;
        count = *n;
        start += 1 + width;
    }
    const std::uint64_t unit = type == kUtf16String ? 2 : 1;
    if (start > end || count > (end - start) / unit) return false;
    found = StringObject{start, count * unit};
    return true;
}

bool holdsNul(std::string_view bytes, StringObject text, bool utf16) {
    const std::string_view s = bytes.substr(text.start, text.length);
    if (!utf16) return s.find('\0') != std::string_view::npos;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        if (s[i] == '\0' && s[i + 1] == '\0') return true;
    return false;
}

bool isContainer(unsigned char marker) {
    const unsigned type = marker >> 4;
    return type >= kArray && type <= kDict;
}

// The dictionaries and arrays an XML property list opens ("<dict>", "<dict/>",
// "<array …>"). Text writes its '<' as "&lt;", so each is markup (one named
// in a comment counts too: no particle file has such a comment).
std::size_t countXmlContainers(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        for (const std::string_view tag : {std::string_view("dict"), std::string_view("array")}) {
            if (text.substr(at + 1, tag.size()) != tag) continue;
            const std::size_t after = at + 1 + tag.size();
            if (after < text.size() &&
                std::string_view("> \t\r\n/").find(text[after]) != std::string_view::npos)
                ++count;
        }
    }
    return count;
}

bool isSafeBinaryPlist(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes + kTrailerBytes) return false;
    const std::uint64_t trailer = bytes.size() - kTrailerBytes;
    const std::uint64_t offsetWidth = static_cast<unsigned char>(bytes[trailer + 6]);
    const std::optional<std::uint64_t> objects = readNumber(bytes, trailer + 8, 8);
    const std::optional<std::uint64_t> table = readNumber(bytes, trailer + 24, 8);
    if (!objects || !table || offsetWidth == 0 || offsetWidth > 8 || *table > trailer ||
        *objects > (trailer - *table) / offsetWidth)
        return false;
    std::uint64_t containers = 0;
    for (std::uint64_t i = 0; i < *objects; ++i) {
        const std::optional<std::uint64_t> at = readNumber(bytes, *table + i * offsetWidth, offsetWidth);
        if (!at || *at < kHeaderBytes || *at >= *table) return false;
        if (isContainer(static_cast<unsigned char>(bytes[*at])) && ++containers > 1) return false;
        std::optional<StringObject> text;
        if (!findString(bytes, *at, *table, text)) return false;
        const bool utf16 = (static_cast<unsigned char>(bytes[*at]) >> 4) == kUtf16String;
        if (text && holdsNul(bytes, *text, utf16)) return false;
    }
    return true;
}

}  // namespace

bool isSafePlist(std::string_view bytes) {
    if (bytes.starts_with(kMagic)) return isSafeBinaryPlist(bytes);
    return countXmlContainers(bytes) <= 1;
}

}  // namespace engine
