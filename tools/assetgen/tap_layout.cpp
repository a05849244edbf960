#include "tap_layout.h"

#include <algorithm>
#include <stdexcept>

#include "ui_art.h"

namespace assetgen {

namespace {

constexpr int kObjectsPerSubLevel = 10;
// Each round takes this much off the side of the objects that are in the way.
constexpr double kShrinkStep = 0.92;
constexpr int kMostRounds = 60;

int firstOfSubLevel(int number) {
    return (number - 1) / kObjectsPerSubLevel * kObjectsPerSubLevel + 1;
}

// For each drawn pixel of `object`, whether a tap there finds it, with `tally`
// told which lower-numbered object (0: the hint button) took the tap instead.
template <typename Tally>
double shareFound(const LevelPlan& plan, const PlannedObject& object, Tally&& tally) {
    const RgbaImage mask = drawingMask(object);
    const Box sprite = object.spriteBox();
    const Box hint = hintButtonBox();
    const int first = firstOfSubLevel(object.number);
    int drawn = 0, found = 0;
    for (int py = 0; py < mask.height; ++py) {
        for (int px = 0; px < mask.width; ++px) {
            if (mask.at(px, py)[3] == 0) continue;
            ++drawn;
            const double x = sprite.x + px + 0.5, y = sprite.y + py + 0.5;
            if (hint.contains(x, y)) {
                tally(0);
                continue;
            }
            int taker = 0;
            for (int lower = first; lower < object.number && taker == 0; ++lower) {
                taker = plan.objects[size_t(lower - 1)].spriteBox().contains(x, y) ? lower : 0;
            }
            if (taker != 0) {
                tally(taker);
            } else {
                ++found;
            }
        }
    }
    return drawn == 0 ? 0.0 : double(found) / drawn;
}

// The lower-numbered object whose box takes most of the taps on `object`'s
// drawing; 0 when the hint button takes more, or nothing does.
int mostInTheWay(const LevelPlan& plan, const PlannedObject& object) {
    std::vector<int> taken(size_t(object.number), 0);
    shareFound(plan, object, [&taken](int taker) { ++taken[size_t(taker)]; });
    return int(std::max_element(taken.begin(), taken.end()) - taken.begin());
}

}  // namespace

Box hintButtonBox() {
    const auto& pictures = uiPictures();
    const auto button = std::find_if(pictures.begin(), pictures.end(), [](const UiPicture& p) {
        return std::string(p.name) == "HO_Hint_Button.png";
    });
    if (button == pictures.end()) throw std::logic_error("no hint button among the pictures");
    constexpr double kX = 953.69, kY = 768 - 62.4;
    return {kX - button->width / 2.0, kY - button->height / 2.0, double(button->width),
            double(button->height)};
}

double foundShare(const LevelPlan& plan, int number) {
    return shareFound(plan, plan.objects[size_t(number - 1)], [](int) {});
}

void keepListedObjectsFindable(LevelPlan& plan) {
    for (int round = 0; round < kMostRounds; ++round) {
        bool shrunk = false;
        for (PlannedObject& object : plan.objects) {
            if (foundShare(plan, object.number) >= kFindableShare) continue;
            const int culprit = mostInTheWay(plan, object);
            PlannedObject* smaller = &object;
            if (culprit != 0 && plan.objects[size_t(culprit - 1)].size > kShrunkObject) {
                smaller = &plan.objects[size_t(culprit - 1)];
            }
            if (smaller->size <= kShrunkObject) continue;
            smaller->size = std::max(kShrunkObject, smaller->size * kShrinkStep);
            cutToDrawing(*smaller);
            shrunk = true;
        }
        if (!shrunk) return;
    }
}

}  // namespace assetgen
