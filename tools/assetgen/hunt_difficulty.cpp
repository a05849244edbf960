#include "hunt_difficulty.h"

#include <algorithm>
#include <cmath>

#include "asset_names.h"

namespace assetgen {

namespace {

double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

// The pack test's floor is 10; the art keeps a margin above it for the rounding
// of PNG colours and sprite positions.
constexpr double kMinimumVisibility = 13.0;

}  // namespace

HuntDifficulty huntDifficulty(int level) {
    const double step = std::clamp((level - 1) / double(kHiddenLevels - 1), 0.0, 1.0);
    // Contrast falls fastest over the first levels, where it is easy to spare.
    const double eased = std::pow(step, 0.8);
    HuntDifficulty d;
    d.visibility = lerp(44.0, 17.0, eased);
    d.minimumVisibility = kMinimumVisibility;
    d.lookAlikesPerObject = lerp(0.5, 2.4, step);
    d.clutter = lerp(0.35, 1.0, step);
    d.maxTilt = lerp(12.0, 40.0, step);
    return d;
}

}  // namespace assetgen
