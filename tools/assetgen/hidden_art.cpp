#include "hidden_art.h"

#include "asset_names.h"
#include "hunt_layout.h"
#include "look_alikes.h"

namespace assetgen {

namespace {

// The part of the picture objects can stand in: below the top bar, above the panel.
constexpr Box kSearchedArea = {0, 16, 1024, 640};
// An object whose box the scenery covers less than this gets a filler under it.
constexpr double kBare = 0.6;

// Retries an object whose look-alikes ended up dulling it, aiming well clear.
constexpr double kRetryMargin = 10;

}  // namespace

SceneLight lightOfTime(TimeOfDay time) {
    switch (time) {
        case TimeOfDay::Afternoon:
            return {rgb(255, 240, 218), 0.22, {}};
        case TimeOfDay::Evening:
            return {rgb(214, 204, 232), 0.32, {}};
        case TimeOfDay::Day:
            break;
    }
    return {rgb(255, 255, 255), 0.12, {}};
}

void paintHiddenScenery(SceneCanvas& scene) {
    scene.theme().compose(scene);
    backEveryObject(scene, kSearchedArea, kBare);
}

double sceneryUnder(const SceneCanvas& scene, const PlannedObject& object) {
    return scene.coverage(object.box());
}

HiddenLevelArt::HiddenLevelArt(int level) : plan_(levelPlan(level)), scene_(plan_) {
    scene_.setLight(lightOfTime(plan_.time));
    paintHiddenScenery(scene_);
    const HuntDifficulty& d = plan_.difficulty;
    const RgbaImage scenery = scene_.litPicture();
    for (const PlannedObject& o : plan_.objects) {
        paints_.push_back(chooseCamouflage(o, scenery, scene_.lightMap(), scene_.palette(), d.visibility,
                                           d.minimumVisibility, scene_.rng()));
    }
    paintLookAlikes(scene_, paints_);
    const RgbaImage picture = scene_.litPicture();
    for (const PlannedObject& o : plan_.objects) {
        ObjectPaint& paint = paints_[size_t(o.number - 1)];
        if (visibilityOf(o, paint, picture, scene_.lightMap()) < d.minimumVisibility) {
            paint = chooseCamouflage(o, picture, scene_.lightMap(), scene_.palette(),
                                     d.minimumVisibility + kRetryMargin, d.minimumVisibility, scene_.rng());
        }
    }
}

void HiddenLevelArt::write(const std::string& folder) const {
    Canvas background(1024, 768);
    scene_.paintLit(background);
    background.savePng(folder + "/" + formatName(kHiddenBackgroundFormat, plan_.level));
    for (const PlannedObject& o : plan_.objects) {
        const ObjectPaint& paint = paints_[size_t(o.number - 1)];
        Canvas inPicture(o.spriteWidth, o.spriteHeight);
        paintSceneSprite(inPicture, o, paint, scene_.lightMap());
        inPicture.savePng(folder + "/" + formatName(kHiddenObjectFormat, plan_.level, o.number));
        // The panel shows it upright within 100 x 85, the slot's limit.
        Canvas onPanel(96, 84);
        drawObject(onPanel.cr(), *o.shape, outlinedColours(paint.main, paint.second), {8, 2, 80, 80}, 0);
        onPanel.savePng(folder + "/" + formatName(kPanelObjectFormat, plan_.level, o.number));
    }
}

void writeHiddenLevel(const std::string& folder, int level) {
    HiddenLevelArt(level).write(folder);
}

}  // namespace assetgen
