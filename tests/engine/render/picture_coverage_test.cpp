// Cutting a picture into empty, solid and mixed parts, and placing pictures on
// atlas sheets: what the renderer's shortcuts rely on to keep the picture.

#include "picture_coverage.h"

#include <gtest/gtest.h>

#include <vector>

#include "atlas_packer.h"

namespace engine {
namespace {

// A w × h premultiplied picture, alpha from `alphaAt(x, y)`.
template <class Alpha>
std::vector<std::uint8_t> picture(int w, int h, Alpha alphaAt) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = alphaAt(x, y);
            px.insert(px.end(), {a, a, a, a});
        }
    return px;
}

// Whether any part holds the pixel (x, y), and whether that part is solid.
const PicturePart* partAt(const PictureCoverage& c, int x, int y) {
    for (const PicturePart& p : c.parts)
        if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) return &p;
    return nullptr;
}

TEST(PictureCoverage, PartsHoldEveryVisibleTexelAndSolidOnesReachOnlySolidTexels) {
    // Empty on the left, solid on the right, one see-through texel inside the solid.
    const int w = 512, h = 256;
    const auto alphaAt = [](int x, int y) -> std::uint8_t {
        if (x < 200) return 0;
        if (x == 360 && y == 120) return 90;
        return 255;
    };
    const auto px = picture(w, h, alphaAt);
    const auto coverage = measureCoverage(px.data(), w, h);
    ASSERT_NE(coverage, nullptr);
    bool solidSeen = false, emptyLeftOut = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const PicturePart* part = partAt(*coverage, x, y);
            if (alphaAt(x, y) != 0) {
                ASSERT_NE(part, nullptr) << x << "," << y;
            }
            emptyLeftOut |= part == nullptr;
            if (!part || !part->opaque) continue;
            solidSeen = true;
            // Linear filtering inside a solid part reaches one texel beyond it: all solid.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                    ASSERT_EQ(alphaAt(sx, sy), 255) << "solid part at " << x << "," << y;
                }
        }
    EXPECT_TRUE(solidSeen);
    EXPECT_TRUE(emptyLeftOut);
    for (std::size_t i = 1; i < coverage->parts.size(); ++i)
        EXPECT_FALSE(coverage->parts[i].opaque && !coverage->parts[i - 1].opaque) << "solid parts come first";
}

TEST(PictureCoverage, SmallOrEvenPicturesAreDrawnWhole) {
    const auto half = [](int, int) -> std::uint8_t { return 128; };
    const auto small = picture(12, 12, [](int x, int) -> std::uint8_t { return x < 6 ? 0 : 255; });
    EXPECT_EQ(measureCoverage(small.data(), 12, 12), nullptr);
    const auto even = picture(256, 256, half);
    EXPECT_EQ(measureCoverage(even.data(), 256, 256), nullptr);
}

TEST(AtlasPacker, PicturesWithTheirBordersNeverOverlapAndStayOnTheirSheet) {
    std::vector<PictureSize> sizes;
    for (int i = 0; i < 150; ++i) sizes.push_back({40 + (i * 37) % 300, 30 + (i * 53) % 400});
    sizes.push_back({kAtlasSheetSide, 10});  // too wide with its border
    const AtlasLayout layout = packAtlas(sizes);
    ASSERT_EQ(layout.places.size(), sizes.size());
    EXPECT_FALSE(layout.places.back().has_value());
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        ASSERT_TRUE(layout.places[i].has_value()) << i;
        const AtlasPlace& a = *layout.places[i];
        const auto& sheet = layout.sheets.at(a.sheet);
        EXPECT_GE(a.x - kAtlasBorder, 0);
        EXPECT_GE(a.y - kAtlasBorder, 0);
        EXPECT_LE(a.x + sizes[i].width + kAtlasBorder, sheet.width);
        EXPECT_LE(a.y + sizes[i].height + kAtlasBorder, sheet.height);
        EXPECT_LE(sheet.width, kAtlasSheetSide);
        EXPECT_LE(sheet.height, kAtlasSheetSide);
        for (std::size_t j = i + 1; j + 1 < sizes.size(); ++j) {
            const AtlasPlace& b = *layout.places[j];
            if (a.sheet != b.sheet) continue;
            const bool apart = a.x + sizes[i].width + kAtlasBorder <= b.x - kAtlasBorder ||
                               b.x + sizes[j].width + kAtlasBorder <= a.x - kAtlasBorder ||
                               a.y + sizes[i].height + kAtlasBorder <= b.y - kAtlasBorder ||
                               b.y + sizes[j].height + kAtlasBorder <= a.y - kAtlasBorder;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    EXPECT_GT(layout.sheets.size(), 1u) << "so many pictures of this size need more than one sheet";
}

}  // namespace
}  // namespace engine
