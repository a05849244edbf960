// The browser build's rand() is the desktop's: the same numbers from the same
// seed as the C library here, so the hidden-object order replays in the browser.
#include "desktop_rand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

TEST(DesktopRand, DrawsWhatTheDesktopsRandDraws) {
    constexpr std::array<unsigned, 6> seeds = {0u, 1u, 7u, 1750000000u, 0x80000000u, 0xFFFFFFFFu};
    for (unsigned seed : seeds) {
        engine::web::DesktopRand ours(seed);
        std::srand(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(ours.next(), std::rand()) << "seed " << seed << " draw " << i;
    }
}

TEST(DesktopRand, ReseedingStartsTheSequenceAgain) {
    engine::web::DesktopRand generator(42);
    const int first = generator.next();
    generator.next();
    generator.seed(42);
    EXPECT_EQ(generator.next(), first);
}

}  // namespace
