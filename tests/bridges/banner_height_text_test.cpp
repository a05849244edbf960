/*
 * Feeds a table of texts to readBannerHeightText and compares each result with the expected 32-bit
 * height, covering leading whitespace, signs, trailing characters and texts without digits.
 */
#include "bridges/banner_height_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Case {
    const char* text;
    std::int32_t height;
};

// Reading is decimal, so "0x10" ends at the x and gives 0. One past the maximum, 2147483648,
// clamps instead of wrapping.
constexpr Case kCases[] = {
    {"90", 90},
    {"100", 100},
    {"0", 0},
    {"", 0},
    {" 120px", 120},
    {"90.5", 90},
    {"\t\n 7", 7},
    {"+42", 42},
    {"-15", -15},
    {"px", 0},
    {"-", 0},
    {"0x10", 0},
    {"2147483647", std::numeric_limits<std::int32_t>::max()},
    {"2147483648", std::numeric_limits<std::int32_t>::max()},
    {"99999999999999999999999", std::numeric_limits<std::int32_t>::max()},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"-2147483649", std::numeric_limits<std::int32_t>::min()},
};

}  // namespace

TEST(BannerHeightText, ReadsLikeATextStreamIntExtraction) {
    for (const Case& c : kCases)
        EXPECT_EQ(readBannerHeightText(c.text), c.height) << "text \"" << c.text << "\"";
}
