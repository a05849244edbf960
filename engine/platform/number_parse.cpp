/*
 * Parses text into numbers by one rule: the parser must succeed and stop exactly at the end of the
 * text, or the result is empty. Integers share one template, and floats go through parseFinite().
 */
#include "number_parse.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace engine {

namespace {

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops at the 'x', short of end, and is refused; a number too large for T comes back as
    // an error in ec.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> parseInt32(std::string_view text) {
    return parseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseInteger<std::int64_t>(text);
}

#ifdef __EMSCRIPTEN__
// The browser's C++ library has no floating-point from_chars: strtod in the C
// locale the game never leaves, held to what from_chars takes (no leading
// space or '+', no hexadecimal).
std::optional<double> parseFinite(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+' ||
        text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // strtod reads up to a terminating zero, which a string_view need not have.
    const std::string copy(text);
    char* end = nullptr;
    // strtod never clears errno, so an ERANGE left from earlier would refuse a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}
#else
std::optional<double> parseFinite(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes "inf" and "nan" as numbers, hence the isfinite test.
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}
#endif

std::optional<float> parseFiniteFloat(std::string_view text) {
    const std::optional<double> value = parseFinite(text);
    // Tested before the cast, since converting a double beyond float's range is undefined.
    if (!value || std::fabs(*value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace engine
