// Base64 text as particle editors embed pictures: checked against libplist's
// own encoder, and malformed text refused.

#include "base64.h"

#include <gtest/gtest.h>

#include <numeric>

#include "encoders.h"

namespace engine::test {
namespace {

TEST(Base64, DecodesWhatLibplistEncodes) {
    // Every byte value, so every character of the alphabet; each length of the last group.
    for (std::size_t size : {0u, 1u, 2u, 3u, 256u, 257u, 258u}) {
        Bytes bytes(size);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
        SCOPED_TRACE(size);
        const std::string text = base64Of(bytes);
        EXPECT_EQ(decodeBase64(text), bytes) << text;
    }
}

TEST(Base64, ReadsTextWithoutPaddingAndRefusesMalformedText) {
    const Bytes hello{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(decodeBase64("aGVsbG8="), hello);
    EXPECT_EQ(decodeBase64("aGVs\n\tbG8"), hello);
    for (const char* bad : {"a", "aGVsb", "aGVs!G8=", "aGVsbG8=aGVs", "aGVsbG8===", "aGVsbG=", "aGVsbG8=="}) {
        EXPECT_FALSE(decodeBase64(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine::test
