#pragma once
// The two layers a hidden-object scene is painted in, with what its painters
// share: the bare wall, sky, floor or ground behind, and the scenery in front of
// it. Keeping the scenery on its own layer lets the painters ask how much of a
// spot is covered, so that every object ends up on something (a shelf, a bush, a
// cloud) and not on bare wall or sky.

#include <memory>
#include <random>

#include "canvas.h"
#include "level_plan.h"
#include "rgba_image.h"
#include "scene_light.h"

namespace assetgen {

class SceneCanvas {
public:
    /// Blank layers for `plan`, which must outlive the canvas.
    explicit SceneCanvas(const LevelPlan& plan);

    const LevelPlan& plan() const { return plan_; }
    const HuntTheme& theme() const { return *plan_.theme; }
    const HuntPalette& palette() const { return plan_.theme->palette; }
    const HuntDifficulty& difficulty() const { return plan_.difficulty; }
    TimeOfDay time() const { return plan_.time; }
    double horizon() const { return horizon_; }

    cairo_t* base() const { return base_.cr(); }
    cairo_t* scenery() const { return scenery_.cr(); }

    double uniform(double lo, double hi);
    int pick(int count);
    bool chance(double p);
    std::mt19937& rng() { return rng_; }
    /// One of the palette's own colours, a little lighter or darker.
    Colour anyColour();

    /// A lamp's pool of warm light, strongest in the evening.
    void addLamp(double x, double y, double radius);
    /// Daylight falling in through a window or a gap, none in the evening.
    void addDaylight(double x, double y, double radius);
    void setLight(const SceneLight& light);
    /// The scene's light over every pixel; worked out again after lamps were added.
    const LightMap& lightMap() const;

    /// The share (0..1) of `box` that the scenery covers.
    double coverage(Box box) const;

    /// A small thing (a knick-knack or one of the scene's ornaments) about
    /// `height` tall, standing on `bottom` and centred on `cx`.
    void placeTrinket(double cx, double bottom, double height);
    void placeTrinket(const ObjectShape& shape, Box box, Colour main, Colour second, double degrees);
    const ObjectShape& anyTrinket();
    /// Fills a shelf's free space with trinkets, as densely as the level's clutter.
    void fillWithTrinkets(Box space);

    /// Paints the picture as the player sees it into a 1024 x 768 `target`: the
    /// scenery over the bare layer, lit.
    void paintLit(Canvas& target) const;
    RgbaImage litPicture() const;

private:
    const LevelPlan& plan_;
    double horizon_;
    Canvas base_;
    Canvas scenery_;
    std::mt19937 rng_;
    SceneLight light_;
    mutable std::unique_ptr<LightMap> lightMap_;
    std::vector<const ObjectShape*> trinkets_;
};

}  // namespace assetgen
