#include "look_alikes.h"

#include <cmath>

#include "knick_knacks.h"

namespace assetgen {

namespace {

// The things a look-alike of `silhouette` can be.
std::vector<const ObjectShape*> shapesLike(const LevelPlan& plan, Silhouette silhouette) {
    std::vector<const ObjectShape*> like;
    for (const auto& k : knickKnacks()) {
        if (k.silhouette == silhouette) {
            like.push_back(&k);
        }
    }
    for (const ObjectShape* o : plan.ornaments) {
        if (o->silhouette == silhouette) {
            like.push_back(o);
        }
    }
    return like;
}

// A look-alike stands where the scenery covers this much of its box, not in thin air.
constexpr double kOnScenery = 0.8;

// A look-alike stands just beside its object, their boxes touching or overlapping
// a little, and tries this many spots before giving up.
constexpr double kNearest = 0.42;
constexpr double kFarthest = 0.62;
constexpr int kSpotsTried = 8;

// Whether a look-alike of `size` centred on (x, y) would sit on any object's middle.
bool coversAnObject(const LevelPlan& plan, double x, double y, double size) {
    for (const PlannedObject& o : plan.objects) {
        if (std::hypot(o.x - x, o.y - y) < (o.size + size) * 0.36) {
            return true;
        }
    }
    return false;
}

}  // namespace

void paintLookAlikes(SceneCanvas& scene, const std::vector<ObjectPaint>& paints) {
    const LevelPlan& plan = scene.plan();
    const double perObject = scene.difficulty().lookAlikesPerObject;
    for (const PlannedObject& o : plan.objects) {
        const ObjectPaint& paint = paints[size_t(o.number - 1)];
        const auto like = shapesLike(plan, o.shape->silhouette);
        if (like.empty()) {
            continue;
        }
        const int count = int(perObject) + (scene.chance(perObject - std::floor(perObject)) ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            const double size = o.size * scene.uniform(0.7, 0.95);
            for (int attempt = 0; attempt < kSpotsTried; ++attempt) {
                const double a = scene.uniform(0, 2 * M_PI);
                const double d = (o.size + size) * scene.uniform(kNearest, kFarthest);
                const double x = o.x + std::cos(a) * d, y = o.y + std::sin(a) * d;
                const Box box = {x - size / 2, y - size / 2, size, size};
                if (x < 0 || x > 1024 || y < 10 || y > 700 || coversAnObject(plan, x, y, size) ||
                    scene.coverage(box) < kOnScenery) {
                    continue;
                }
                const ObjectShape& shape = *like[size_t(scene.pick(int(like.size())))];
                const Colour main = shade(paint.main, scene.uniform(0.9, 1.1));
                const Colour second = scene.chance(0.5) ? paint.second : scene.anyColour();
                const double tilt = scene.uniform(-1, 1) * scene.difficulty().maxTilt;
                scene.placeTrinket(shape, box, main, second, tilt);
                break;
            }
        }
    }
}

}  // namespace assetgen
