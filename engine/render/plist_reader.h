#pragma once
// The one flat dictionary of a property list, XML or binary, as the particle
// editors save it. Numbers come as numbers (integers, reals, and booleans as
// 1 and 0), text as text, data as its bytes. A date is kept as a value that
// is neither, so its key is there but reads as no number. Nested containers
// are not part of our particle files and are rejected, and so is text (a key
// or a string) that is not UTF-8 or holds a NUL.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PlistData = std::vector<std::uint8_t>;
/// A value that is neither a number, text nor data (a date).
struct PlistOther {
    bool operator==(const PlistOther&) const = default;
};
using PlistValue = std::variant<double, std::string, PlistData, PlistOther>;
using PlistDict = std::map<std::string, PlistValue, std::less<>>;

/// The dictionary, or nothing when the bytes are not a readable flat plist dict.
std::optional<PlistDict> readPlistDict(std::string_view bytes);

}  // namespace engine
