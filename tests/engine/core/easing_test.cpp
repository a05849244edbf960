/*
 * Compares the easing curves with closed forms worked out separately in double precision, so a
 * slip in one is unlikely to be repeated in the other. A table pairs each float curve with its
 * reference, and one loop samples both; a second test pins overshoot signs and the bounce
 * symmetry.
 */
#include "engine/core/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double Overshoot = 1.70158;

// The curves written out independently, as polynomials and exponentials in t.
double backOutForm(double t) {
    return 1 + (Overshoot + 1) * std::pow(t - 1, 3) + Overshoot * std::pow(t - 1, 2);
}

double backInOutForm(double t) {
    const double c = Overshoot * 1.525;
    if (t < 0.5) return 2 * t * t * (2 * (c + 1) * t - c);
    const double u = 2 * t - 2;
    return 0.5 * u * u * ((c + 1) * u + c) + 1;
}

double elasticInOutForm(double t, double p) {
    // The decaying exponential never reaches zero, so the formula alone would miss 0 and 1
    // slightly at the ends.
    if (t == 0 || t == 1) return t;
    const double u = 2 * t - 1;
    const double wave = std::sin((u - p / 4) * 2 * std::numbers::pi / p);
    return u < 0 ? -0.5 * std::exp2(10 * u) * wave : 1 + 0.5 * std::exp2(-10 * u) * wave;
}

struct Curve {
    std::string name;
    std::function<float(float)> eased;
    std::function<double(double)> expected;
};

TEST(Easing, CurvesMatchTheirClosedFormsAtQuarterPoints) {
    // Bounce-in at the quarter points, from the bounce-out parabolas by hand.
    const auto bounceInTable = [](double t) {
        // Exact comparison works because quarters have exact binary values.
        if (t == 0.25) return 0.02734375;
        if (t == 0.5) return 0.234375;
        if (t == 0.75) return 0.52734375;
        return t;  // 0 and 1
    };
    const std::vector<Curve> curves = {
        {"backOut", easing::backOut, backOutForm},
        {"backInOut", easing::backInOut, backInOutForm},
        {"bounceIn", easing::bounceIn, bounceInTable},
        {"elasticInOut 0.3", [](float t) { return easing::elasticInOut(t, 0.3f); },
         [](double t) { return elasticInOutForm(t, 0.3); }},
        {"elasticInOut 0.45", [](float t) { return easing::elasticInOut(t, 0.45f); },
         [](double t) { return elasticInOutForm(t, 0.45); }},
    };
    for (const auto& c : curves) {
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(c.eased(static_cast<float>(t)), c.expected(t), 1e-5) << c.name << " at " << t;
        }
        EXPECT_EQ(c.eased(1.0f), 1.0f) << c.name << " ends exactly";
        EXPECT_NEAR(c.eased(0.0f), 0.0f, 1e-6f) << c.name;
    }
}

TEST(Easing, ShapesOvershootWhereTheyShould) {
    EXPECT_GT(easing::backOut(0.7f), 1.0f);
    EXPECT_LT(easing::backInOut(0.15f), 0.0f);
    EXPECT_GT(easing::backInOut(0.85f), 1.0f);
    // Here u = -0.5 and the sine is 0.5, so the value is -0.5 * 2^-5 * 0.5 = -1/128.
    EXPECT_NEAR(easing::elasticInOut(0.25f, 0.3f), -1.0 / 128, 1e-6);  // a spring dip before the rise
    EXPECT_NEAR(easing::bounceIn(0.5f), 1.0f - easing::bounceOut(0.5f), 1e-7f);
}

}  // namespace
}  // namespace engine
