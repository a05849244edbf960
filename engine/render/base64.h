#pragma once
// Base64 text as the particle editors write a picture into a file: the
// standard alphabet, '=' padding, line breaks and indentation anywhere.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// The bytes, or nothing when the text is not base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine
