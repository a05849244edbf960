/*
 * Turns sRGB colours into CIELAB coordinates and measures the CIEDE2000 distance between two of
 * them. Both conversions undo the sRGB curve, multiply by a matrix to reach XYZ relative to the
 * white point, and bend the result into Lab; the 8-bit one reads the curve from a table. The
 * distance works on Lab values alone, so a colour can be converted once and compared many times.
 * The table is the one piece of shared state and is built on first use.
 */
#include "colour_difference.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {

// The D65 white point of sRGB.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;

double linearFromSrgb(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double labCurve(double t) {
    // The two branches meet here: kKappa * kEpsilon is 8, so the straight line gives 24/116, the
    // cube root of 216/24389. The line keeps the slope finite near zero, and t = 0 gives 16/116,
    // which makes L exactly 0 for black.
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

Lab labFromLinear(double r, double g, double b) {
    // Each matrix row sums to the matching white coordinate, so r = g = b = 1 gives x = y = z = 1
    // to within rounding, hence L = 100 and a = b = 0. Change matrix and white together, or greys
    // pick up a tint.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

const std::array<double, 256>& linearTable() {
    // A function-local static is initialised once, even with several threads calling.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            t[size_t(i)] = linearFromSrgb(i / 255.0);
        }
        return t;
    }();
    return table;
}

double degrees(double radians) {
    return radians * 180.0 / M_PI;
}
double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// The hue angle in degrees, 0..360.
double hueAngle(double b, double a) {
    // Pins a neutral colour to hue 0; atan2 could answer 180 degrees for a negative zero in a.
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

}  // namespace

Lab labFromSrgb(double r, double g, double b) {
    return labFromLinear(linearFromSrgb(r), linearFromSrgb(g), linearFromSrgb(b));
}

Lab labFromSrgb8(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto& t = linearTable();
    return labFromLinear(t[r], t[g], t[b]);
}

// Sharma, Wu and Dalal's formulation, hue angles in degrees.
double deltaE2000(const Lab& one, const Lab& other) {
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(other.a, other.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey g approaches 0.5 and stretches a by half; at high chroma it falls towards 0 and
    // leaves a alone.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * one.a, a2 = (1.0 + g) * other.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, other.b);
    const double hp1 = hueAngle(one.b, a1), hp2 = hueAngle(other.b, a2);

    const double dL = other.L - one.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // A grey has no hue, so its hue difference stays 0. Otherwise the turn takes the short way
    // round: from 350 to 10 is -340, corrected to 20.
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    const double lMean = (one.L + other.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hpMean = hp1 + hp2;
    // Averages across the 0/360 seam: 350 and 20 sum to 370 and give 5, not 185. When one colour
    // is grey its hue is 0, so the undivided sum is simply the other colour's hue.
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0) {
            hpMean /= 2.0;
        } else {
            hpMean = hpMean < 360.0 ? (hpMean + 360.0) / 2.0 : (hpMean - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hpMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hpMean)) +
                     0.32 * std::cos(radians(3.0 * hpMean + 6.0)) -
                     0.20 * std::cos(radians(4.0 * hpMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hpMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    // Couples the chroma and hue terms for saturated blues: dTheta peaks at 30 degrees when the
    // mean hue is 275 and fades quickly to either side.
    const double rT = -std::sin(radians(2.0 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace assetgen
