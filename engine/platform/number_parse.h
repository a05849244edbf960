#pragma once
// Strict number parsing for command lines and harness scripts: the whole text
// must be the number, nothing before or after it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
/// A finite decimal number ("12", "-0.5", "1e3"); no "nan" or "inf".
std::optional<double> parseFinite(std::string_view text);
/// The same, for a number kept as a float: one beyond the float range ("1e39") is refused.
std::optional<float> parseFiniteFloat(std::string_view text);

}  // namespace engine
