#pragma once
// How different two colours look: CIELAB (D65 white) and the CIEDE2000 colour
// difference. The hidden-object art picks its objects' colours with it, and the
// pack test uses it to check that every object stands out from its picture.

#include <cstdint>

namespace assetgen {

struct Lab {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

/// The CIELAB coordinates of an sRGB colour given in 0..1 channels.
Lab labFromSrgb(double r, double g, double b);
/// The same for 8-bit channels, through a table of the sRGB curve.
Lab labFromSrgb8(std::uint8_t r, std::uint8_t g, std::uint8_t b);

/// CIEDE2000 (kL = kC = kH = 1): about 1 is the smallest difference an eye sees
/// between two patches side by side; two colours 10 apart are clearly different.
double deltaE2000(const Lab& one, const Lab& other);

}  // namespace assetgen
