// The engine's draws are the ones the desktop's standard library makes, so a
// seed replays the same game in the browser, whose library draws otherwise.
#include "engine/core/random_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr std::array<std::uint32_t, 4> kSeeds = {5489u, 1u, 7u, 1750000000u};

// Both generators start from one seed and run on through all 500 draws. A draw that consumed a
// different amount of random input would put the later ones out of step, even if its own value
// matched.
TEST(RandomDraws, UniformIntMatchesTheDesktopLibrary) {
    struct Range {
        int lo, hi;
    };
    // The last range covers every int: hi - lo is 2^32 - 1, too large for an int, and the count of
    // values, 2^32, does not fit in 32 bits.
    constexpr std::array<Range, 6> ranges = {
        {{2, 3}, {0, 0}, {-5, 5}, {0, 999}, {1, 1 << 30}, {INT32_MIN, INT32_MAX}}};
    for (std::uint32_t seed : kSeeds) {
        for (const Range& r : ranges) {
            std::mt19937 ours(seed), theirs(seed);
            for (int i = 0; i < 500; ++i)
                ASSERT_EQ(engine::drawUniformInt(ours, r.lo, r.hi),
                          std::uniform_int_distribution<int>(r.lo, r.hi)(theirs))
                    << "seed " << seed << " range " << r.lo << ".." << r.hi << " draw " << i;
        }
    }
}

// The comparison is exact, with no tolerance, because a replay needs identical values.
TEST(RandomDraws, UniformFloatMatchesTheDesktopLibrary) {
    for (std::uint32_t seed : kSeeds) {
        std::mt19937 ours(seed), theirs(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(engine::drawUniformFloat(ours, -1.0f, 1.0f),
                      std::uniform_real_distribution<float>(-1.0f, 1.0f)(theirs))
                << "seed " << seed << " draw " << i;
    }
}

TEST(RandomDraws, ShuffleMatchesTheDesktopLibrary) {
    for (std::uint32_t seed : kSeeds) {
        // One 32-bit draw can supply two swap positions only while the square of the size fits.
        // 70000 squared is 4.9 billion, above 2^32, so that size needs a different path from the
        // small ones.
        for (int size : {1, 2, 3, 10, 11, 30, 70000}) {
            std::vector<int> ours(size), theirs(size);
            std::iota(ours.begin(), ours.end(), 1);
            theirs = ours;
            std::mt19937 a(seed), b(seed);
            for (int round = 0; round < 3; ++round) {
                engine::shuffleRange(ours.begin(), ours.end(), a);
                std::shuffle(theirs.begin(), theirs.end(), b);
                ASSERT_EQ(ours, theirs) << "seed " << seed << " size " << size << " round " << round;
            }
            // Equal next outputs show that both generators have advanced equally far, which equal
            // orders alone would not prove.
            EXPECT_EQ(a(), b()) << "the same number of draws";
        }
    }
}

}  // namespace
