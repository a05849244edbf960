/*
 * Measures how far a sprite's blended colours lie from the background pixels they cover.
 * objectVisibility samples the sprite on a grid, blends each sufficiently opaque pixel over the
 * picture and gets its colour difference through a one-entry memo. The collected differences are
 * then reduced to a mean and a median. spriteOrigin supplies the top-left pixel that the sampling
 * starts from.
 */
#include "object_visibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "colour_difference.h"

namespace assetgen {

// Flips y and moves from centre to corner: a 40 x 20 sprite centred on (100, 700) starts at pixel
// (80, 58).
PixelOrigin spriteOrigin(double x, double y, int width, int height) {
    constexpr double kPictureHeight = 768.0;
    return {int(std::lround(x - width / 2.0)), int(std::lround(kPictureHeight - y - height / 2.0))};
}

namespace {

std::uint32_t keyOf(const std::uint8_t* rgb) {
    return std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
}

// Pictures are drawn in flat fills, so neighbouring pixels mostly repeat the last
// pair of colours: remember it rather than work the difference out again.
class DifferenceMemo {
public:
    double between(const std::uint8_t* from, const std::uint8_t* to) {
        const std::uint64_t key = std::uint64_t(keyOf(from)) << 24 | keyOf(to);
        if (key != lastKey_) {
            lastKey_ = key;
            last_ = deltaE2000(labFromSrgb8(from[0], from[1], from[2]), labFromSrgb8(to[0], to[1], to[2]));
        }
        return last_;
    }

private:
    // Real keys fill only 48 bits, so all ones matches no pair and the first call must compute.
    std::uint64_t lastKey_ = ~std::uint64_t(0);
    double last_ = 0.0;
};

}  // namespace

Visibility objectVisibility(const RgbaImage& background, const RgbaImage& sprite, PixelOrigin origin,
                            int step) {
    std::vector<double> differences;
    differences.reserve(size_t(sprite.width) * size_t(sprite.height) / size_t(step * step) + 1);
    DifferenceMemo memo;
    for (int y = 0; y < sprite.height; y += step) {
        for (int x = 0; x < sprite.width; x += step) {
            const std::uint8_t* s = sprite.at(x, y);
            const int px = origin.x + x, py = origin.y + y;
            if (s[3] < kOpaqueAlpha || !background.contains(px, py)) {
                continue;
            }
            const std::uint8_t* b = background.at(px, py);
            // What the screen shows: the sprite blended over the picture.
            std::uint8_t shown[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 before dividing by 255 rounds to nearest instead of down.
                shown[c] = std::uint8_t((s[c] * s[3] + b[c] * (255 - s[3]) + 127) / 255);
            }
            differences.push_back(memo.between(b, shown));
        }
    }
    Visibility v;
    v.pixels = int(differences.size());
    // Stops before the division by zero and the read of `*middle`; all three results stay 0.
    if (differences.empty()) {
        return v;
    }
    double sum = 0.0;
    for (double d : differences) {
        sum += d;
    }
    v.mean = sum / double(differences.size());
    const auto middle = differences.begin() + std::ptrdiff_t(differences.size() / 2);
    // Reorders the vector. An even count takes the upper middle value: index 2 of 4.
    std::nth_element(differences.begin(), middle, differences.end());
    v.median = *middle;
    return v;
}

}  // namespace assetgen
