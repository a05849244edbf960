#pragma once
// Easing curves over t in [0, 1], from their mathematical definitions.
// Each maps 0 to 0 and 1 to 1.

namespace engine::easing {

/// Overshoots slightly past 1 near the end (overshoot constant 1.70158).
float backOut(float t);
/// Pulls back below 0 at the start and overshoots past 1 at the end
/// (constant 1.70158 × 1.525).
float backInOut(float t);
/// The bounces come at the start: 1 − bounceOut(1 − t).
float bounceIn(float t);
float bounceOut(float t);
/// A spring oscillation on both ends with the given period.
float elasticInOut(float t, float period);

}  // namespace engine::easing
