#pragma once
// Where the hidden-object play goes next. Every new scene plays the sub-level
// after the one saved: (1, 1), (1, 2), (1, 3), (2, 1) … (29, 3), (30, 1), and
// then the cycle starts again at (1, 1) with the log "Play All Level Upto 30";
// level 30 is played in its first sub-level only, so a cycle is 88 sub-levels.
//
// A saved place that names no level (a damaged or edited store: a level
// outside 0..30, a sub-level outside 0..3, or level 0 with sub-level 1 or 2)
// would build a scene with no picture and every object at (0, 0), which can
// never be finished; it starts the cycle again like the wrap at level 30.

#include <cstdint>

struct HiddenLevel {
    std::int32_t level = 0;     // 1..30 once played, 0 before the first scene
    std::int32_t subLevel = 0;  // 1..3 once played, 0 before the first scene
};

struct HiddenLevelStep {
    HiddenLevel entry;            // what the new scene plays
    bool cycleRestarted = false;  // the cycle started again at (0, 0) first
};

inline constexpr std::int32_t kHiddenLevels = 30;
inline constexpr std::int32_t kSubLevelsPerLevel = 3;

/// The sub-level a new scene plays after `saved`.
HiddenLevelStep nextHiddenLevel(HiddenLevel saved);
