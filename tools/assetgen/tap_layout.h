#pragma once
// Keeping every listed object findable. The scene finds a tapped object by the
// boxes of the pictures of the sub-level's ten objects, in ascending order, after
// the hint button's box: where a lower-numbered object's box (or the hint
// button) covers a later object's drawing, a tap there never finds the later
// one. The places are fixed; where they stand close, the lower-numbered object
// (or, failing that, the later one) is drawn smaller.

#include "level_plan.h"

namespace assetgen {

/// The share of object `number`'s drawn pixels at which a tap finds it while
/// every lower-numbered object of its sub-level stands in place.
double foundShare(const LevelPlan& plan, int number);

/// A tap finds every object on at least this share of its drawing.
inline constexpr double kFindableShare = 0.65;

/// The share of `object`'s drawn pixels that the hunt's display, drawn over
/// the picture (the bottom panel with its counter tab and hint corner, the hint
/// button, the top bar's coin board and buttons), leaves in sight.
double shownShare(const PlannedObject& object);

/// At least this share of every object's drawing shows beside the display.
inline constexpr double kShownShare = 0.7;

/// Shrinks objects until every one reaches kFindableShare and kShownShare, or
/// its neighbours and itself are as small as kShrunkObject allows.
void keepListedObjectsFindable(LevelPlan& plan);

/// The hint button's box in the level's picture (y down): the scene stands
/// "HO_Hint_Button.png" at design (953.69, 62.4) at scale 1.
Box hintButtonBox();

}  // namespace assetgen
