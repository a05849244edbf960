#include "progress/level_progression.h"

namespace {

// True when going on from `saved` would not reach a level with a picture.
bool namesNoLevel(HiddenLevel saved) {
    if (saved.level < 0 || saved.level > kHiddenLevels) return true;
    if (saved.subLevel < 0 || saved.subLevel > kSubLevelsPerLevel) return true;
    return saved.level == 0 && saved.subLevel % kSubLevelsPerLevel != 0;
}

}  // namespace

HiddenLevelStep nextHiddenLevel(HiddenLevel saved) {
    HiddenLevelStep step{saved, false};
    HiddenLevel& next = step.entry;
    if (next.level >= kHiddenLevels || namesNoLevel(next)) {
        step.cycleRestarted = true;
        next = {};
    }
    if (next.subLevel % kSubLevelsPerLevel == 0) {
        ++next.level;
        next.subLevel = 0;
    }
    ++next.subLevel;
    return step;
}
