// How a panel picture is fitted into its 100 × 85 slot: only the longer side counts.
#include "hidden_object/slot_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    float width, height;
    float scale;
};

}  // namespace

TEST(HiddenObjectSlotFit, LimitsOnlyTheLongerSide) {
    const FitCase cases[] = {
        {90, 95, 85.0f / 95.0f},     // higher than wide and over 85
        {120, 60, 100.0f / 120.0f},  // wider than high and over 100
        {80, 60, 1.0f},              // fits
        {98, 90, 1.0f},              // wider, within 100: stays 90 high though over 85
        {60, 90, 85.0f / 90.0f},     // higher, over 85
        {90, 90, 85.0f / 90.0f},     // square counts as higher
        {100, 40, 1.0f},             // exactly the width
    };
    for (const FitCase& c : cases)
        EXPECT_FLOAT_EQ(longerSideScale({c.width, c.height}, 100, 85), c.scale)
            << c.width << " x " << c.height;
}
