/*
 * Checks that currentTime() returns what an installed time source yields, and that setting nullptr
 * restores std::time, tested by bracketing it between two real readings.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

TEST(Clock, FollowsAnInstalledSourceAndFallsBackToTheRealClock) {
    setTimeSource([] { return std::time_t{1234567}; });
    EXPECT_EQ(currentTime(), 1234567);
    setTimeSource(nullptr);
    const std::time_t before = std::time(nullptr);
    const std::time_t now = currentTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}

}  // namespace
}  // namespace engine
