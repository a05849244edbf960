#pragma once
// A reader for the one flat dictionary of an XML property list:
//   <plist version="1.0"><dict><key>K</key><real>1.5</real>...</dict></plist>
// Values are kept as their text (<true/> and <false/> as "1" and "0").
// Nested containers are not part of our particle files and are rejected.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using PlistDict = std::map<std::string, std::string, std::less<>>;

/// The dictionary, or nothing when the text is not a well-formed flat plist dict.
std::optional<PlistDict> readPlistDict(std::string_view xml);

}  // namespace engine
