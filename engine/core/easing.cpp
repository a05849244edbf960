// Penner's easing equations over a normalised time t in [0, 1].
#include "engine/core/easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
// Sets how far the back curves overshoot: backOut peaks at about 1.1, near t = 0.58.
constexpr float BackOvershoot = 1.70158f;
}

float backOut(float t) {
    const float s = BackOvershoot;
    // Counted from the end, where the cubic is 0 and the result exactly 1.
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float backInOut(float t) {
    const float s = BackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return (t * t * ((s + 1.0f) * t - s)) / 2.0f;
    t -= 2.0f;
    return (t * t * ((s + 1.0f) * t + s)) / 2.0f + 1.0f;
}

float bounceOut(float t) {
    constexpr float k = 7.5625f;
    // Four parabolas that meet at 1; the later three dip to 0.75, 0.9375 and 0.984375, so each
    // bounce is a quarter as deep as the one before.
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (period <= 0.0f) period = 0.3f * 1.5f;  // Penner's default for the in-out curve
    const float s = period / 4.0f;
    const float w = 2.0f * std::numbers::pi_v<float> / period;
    // Now -1 to 1. At 0 the sine is -1, as s is a quarter period, and both halves give 0.5, so
    // they join.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * w);
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * w) + 1.0f;
}

}  // namespace engine::easing
