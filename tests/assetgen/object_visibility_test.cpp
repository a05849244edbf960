// The measure of how clearly a hidden object stands out from the picture under
// it: zero for an object in the very colours it covers, the plain colour
// difference for a flat object on a flat picture, and blind to a few loud pixels
// on a camouflaged body.

#include "object_visibility.h"

#include <gtest/gtest.h>

#include "colour_difference.h"

using namespace assetgen;

namespace {

void fill(RgbaImage& image, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    }
}

// A picture of vertical stripes in two colours, as busy as a bookcase.
RgbaImage stripes(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            const bool dark = (x / 5) % 2 == 0;
            p[0] = dark ? 90 : 200, p[1] = dark ? 60 : 170, p[2] = dark ? 40 : 120, p[3] = 255;
        }
    }
    return image;
}

// A sprite that repaints the picture under it pixel for pixel.
RgbaImage copyOf(const RgbaImage& picture, PixelOrigin origin, int side) {
    RgbaImage sprite(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* under = picture.at(origin.x + x, origin.y + y);
            std::uint8_t* p = sprite.at(x, y);
            p[0] = under[0], p[1] = under[1], p[2] = under[2], p[3] = 255;
        }
    }
    return sprite;
}

TEST(ObjectVisibility, AnObjectInTheColoursItCoversScoresZero) {
    const RgbaImage picture = stripes(200, 120);
    const PixelOrigin origin{60, 30};
    const Visibility v = objectVisibility(picture, copyOf(picture, origin, 50), origin);
    EXPECT_EQ(v.pixels, 50 * 50);
    EXPECT_DOUBLE_EQ(v.median, 0.0);
    EXPECT_DOUBLE_EQ(v.mean, 0.0);
}

TEST(ObjectVisibility, AFlatObjectOnAFlatPictureScoresTheirColourDifference) {
    RgbaImage picture(100, 100), sprite(40, 40);
    fill(picture, 120, 140, 100);
    fill(sprite, 200, 60, 50);
    const Visibility v = objectVisibility(picture, sprite, {30, 30});
    const double expected = deltaE2000(labFromSrgb8(120, 140, 100), labFromSrgb8(200, 60, 50));
    EXPECT_NEAR(v.median, expected, 1e-9);
    EXPECT_NEAR(v.mean, expected, 1e-9);
    // Sampling every other pixel estimates the same.
    EXPECT_NEAR(objectVisibility(picture, sprite, {30, 30}, 2).median, expected, 1e-9);
}

TEST(ObjectVisibility, ALoudOutlineDoesNotMakeACamouflagedBodyVisible) {
    const RgbaImage picture = stripes(200, 120);
    const PixelOrigin origin{40, 20};
    RgbaImage sprite = copyOf(picture, origin, 60);
    // A black rim round a body that matches the picture: a fifth of the pixels.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (x < 3 || y < 3 || x >= 57 || y >= 57) {
                std::uint8_t* p = sprite.at(x, y);
                p[0] = p[1] = p[2] = 0;
            }
        }
    }
    const Visibility v = objectVisibility(picture, sprite, origin);
    EXPECT_DOUBLE_EQ(v.median, 0.0);
    EXPECT_GT(v.mean, 5.0);  // the mean would have been fooled
}

TEST(ObjectVisibility, CountsOnlyOpaquePixelsInsideThePicture) {
    RgbaImage picture(100, 100), sprite(40, 40);
    fill(picture, 250, 250, 250);
    fill(sprite, 20, 20, 20, 255);
    // The left half of the sprite is barely there, and a quarter hangs off the top.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 20; ++x) {
            sprite.at(x, y)[3] = kOpaqueAlpha - 1;
        }
    }
    const Visibility v = objectVisibility(picture, sprite, {10, -10});
    EXPECT_EQ(v.pixels, 20 * 30);
    EXPECT_GT(v.median, 80.0);
}

TEST(ObjectVisibility, BlendsHalfCoveredPixelsWithThePicture) {
    RgbaImage picture(60, 60), opaque(20, 20), half(20, 20);
    fill(picture, 240, 240, 240);
    fill(opaque, 40, 40, 200, 255);
    fill(half, 40, 40, 200, 160);
    const double full = objectVisibility(picture, opaque, {20, 20}).median;
    const double blended = objectVisibility(picture, half, {20, 20}).median;
    EXPECT_GT(blended, 0.0);
    EXPECT_LT(blended, full);
}

TEST(ObjectVisibility, PlacesSpritesAsTheGameCentresThem) {
    // A 60 x 60 sprite centred on design (100, 700) starts 70 right of the left edge
    // and 38 below the top of the 768-high picture.
    const PixelOrigin o = spriteOrigin(100, 700, 60, 60);
    EXPECT_EQ(o.x, 70);
    EXPECT_EQ(o.y, 38);
    const PixelOrigin odd = spriteOrigin(11.72, 130.8, 63, 63);
    EXPECT_EQ(odd.x, -20);
    EXPECT_EQ(odd.y, 606);
}

}  // namespace
