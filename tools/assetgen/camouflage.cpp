#include "camouflage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "colour_difference.h"

namespace assetgen {

namespace {

// Candidates are judged on every third pixel each way: some hundreds of samples,
// plenty for a median.
constexpr int kEstimateStep = 3;

Lab labOf(Colour c) {
    return labFromSrgb(c.r, c.g, c.b);
}

std::vector<Colour> candidateColours(const HuntPalette& palette) {
    std::vector<Colour> base(palette.colours.begin(), palette.colours.end());
    base.insert(base.end(), {palette.wood, palette.trim, palette.wall, palette.floor});
    std::vector<Colour> all;
    for (const Colour& c : base) {
        for (double tone : {0.66, 0.88, 1.12, 1.4}) {
            all.push_back(shade(c, tone));
        }
    }
    return all;
}

// A second colour that sets the object's parts apart without shouting: another
// palette colour a moderate step away, or a darker tone of the main one.
Colour secondFor(Colour main, const std::vector<Colour>& order) {
    const Lab m = labOf(main);
    for (const Colour& c : order) {
        const double d = deltaE2000(m, labOf(c));
        if (d > 14 && d < 38) {
            return c;
        }
    }
    return shade(main, 0.72);
}

}  // namespace

PixelOrigin spriteOriginOf(const PlannedObject& object) {
    return spriteOrigin(object.x, 768.0 - object.y, object.spriteWidth, object.spriteHeight);
}

void paintSceneSprite(Canvas& sprite, const PlannedObject& object, const ObjectPaint& paint,
                      const LightMap& light) {
    drawObject(sprite.cr(), *object.shape, sceneColours(paint.main, paint.second),
               {object.squareX - object.size / 2, object.squareY - object.size / 2, object.size, object.size},
               object.degrees);
    const PixelOrigin origin = spriteOriginOf(object);
    light.apply(sprite.surface(), origin.x, origin.y);
}

double visibilityOf(const PlannedObject& object, const ObjectPaint& paint, const RgbaImage& picture,
                    const LightMap& light, int step) {
    Canvas sprite(object.spriteWidth, object.spriteHeight);
    paintSceneSprite(sprite, object, paint, light);
    return objectVisibility(picture, rgbaFromSurface(sprite.surface()), spriteOriginOf(object), step).median;
}

ObjectPaint chooseCamouflage(const PlannedObject& object, const RgbaImage& picture, const LightMap& light,
                             const HuntPalette& palette, double aim, double minimum, std::mt19937& rng) {
    std::vector<Colour> candidates = candidateColours(palette);
    std::vector<Colour> seconds(palette.colours.begin(), palette.colours.end());
    std::shuffle(seconds.begin(), seconds.end(), rng);
    std::uniform_real_distribution<double> jitter(0.0, 3.0);
    ObjectPaint best{};
    double bestScore = std::numeric_limits<double>::max();
    for (const Colour& main : candidates) {
        const ObjectPaint paint{main, secondFor(main, seconds)};
        const double v = visibilityOf(object, paint, picture, light, kEstimateStep);
        // Below the minimum only as a last resort, and then the most visible.
        const double score = v >= minimum ? std::abs(v - aim) + jitter(rng) : 1000.0 + (minimum - v);
        if (score < bestScore) {
            bestScore = score;
            best = paint;
        }
    }
    return best;
}

}  // namespace assetgen
