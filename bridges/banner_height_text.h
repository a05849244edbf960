#pragma once

#include <cstdint>
#include <string_view>

/// Reads the ad service's banner-height text as a decimal 32-bit integer the
/// way a text stream extracts one: leading white space skipped, an optional
/// sign and the digits after it, stopping at the first other character
/// (" 120px" → 120, "90.5" → 90). No number gives 0; a number beyond the
/// 32-bit range gives the nearest limit.
std::int32_t readBannerHeightText(std::string_view text);
