#include "tap_layout.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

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

// A picture of the display where the game stands it, in the level's picture.
struct DisplayPiece {
    RgbaImage pixels;
    Box box;
};

const std::vector<DisplayPiece>& displayPieces() {
    static const std::vector<DisplayPiece> pieces = [] {
        struct Placing {
            const char* name;
            double x, y;  // design frame, y up
        };
        const Placing placings[] = {{"HO_panel.png", 512, 80},
                                    {"HO_Coin_Panel.png", 465, 734.4},
                                    {"Vel_Level.png", 45, 725},
                                    {"HO_More.png", 130, 725}};
        std::vector<DisplayPiece> v;
        for (const Placing& p : placings) {
            RgbaImage pixels = uiPicturePixels(p.name);
            const Box box = {p.x - pixels.width / 2.0, 768 - p.y - pixels.height / 2.0, double(pixels.width),
                             double(pixels.height)};
            v.push_back({std::move(pixels), box});
        }
        return v;
    }();
    return pieces;
}

bool underTheDisplay(double x, double y) {
    if (hintButtonBox().contains(x, y)) return true;
    for (const DisplayPiece& piece : displayPieces()) {
        if (!piece.box.contains(x, y)) continue;
        const int px = std::min(piece.pixels.width - 1, int(x - piece.box.x));
        const int py = std::min(piece.pixels.height - 1, int(y - piece.box.y));
        if (piece.pixels.at(px, py)[3] >= 128) return true;
    }
    return false;
}

}  // namespace

double shownShare(const PlannedObject& object) {
    const RgbaImage mask = drawingMask(object);
    const Box sprite = object.spriteBox();
    int drawn = 0, shown = 0;
    for (int py = 0; py < mask.height; ++py) {
        for (int px = 0; px < mask.width; ++px) {
            if (mask.at(px, py)[3] == 0) continue;
            ++drawn;
            shown += !underTheDisplay(sprite.x + px + 0.5, sprite.y + py + 0.5);
        }
    }
    return drawn == 0 ? 0.0 : double(shown) / drawn;
}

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

namespace {

// `object` turned a quarter `quarters` times from its tilt, and how much of it
// then shows beside the display.
double shownTurned(PlannedObject object, int quarters) {
    object.degrees += 90.0 * quarters;
    cutToDrawing(object);
    return shownShare(object);
}

// An object standing under the counter or the top bar is turned, or given the
// shape of another of the level's objects, so that the broad end of its drawing
// lies clear of the display; the places stay the table's.
void turnObjectsClearOfTheDisplay(LevelPlan& plan) {
    for (PlannedObject& object : plan.objects) {
        if (shownShare(object) >= kShownShare) continue;
        struct Choice {
            PlannedObject* partner;  // whose shape it takes (itself: none)
            int quarters;
            double shown;
        };
        Choice best = {&object, 0, shownShare(object)};
        for (PlannedObject& partner : plan.objects) {
            PlannedObject swapped = partner;  // the partner with this object's shape, where it stands
            swapped.shape = object.shape;
            cutToDrawing(swapped);
            if (&partner != &object && shownShare(swapped) < kShownShare) continue;
            PlannedObject candidate = object;
            candidate.shape = partner.shape;
            for (int quarters = 0; quarters < 4; ++quarters) {
                const double shown = shownTurned(candidate, quarters);
                if (shown > best.shown + 1e-9) best = {&partner, quarters, shown};
            }
            if (best.shown >= kShownShare && best.partner == &object) break;  // turning alone will do
        }
        if (best.partner != &object) {
            std::swap(object.shape, best.partner->shape);
            cutToDrawing(*best.partner);
        }
        object.degrees += 90.0 * best.quarters;
        cutToDrawing(object);
    }
}

}  // namespace

void keepListedObjectsFindable(LevelPlan& plan) {
    turnObjectsClearOfTheDisplay(plan);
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
