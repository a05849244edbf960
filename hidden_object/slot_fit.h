#pragma once
// How a picture is fitted into a panel slot: only its longer side is limited.

#include "engine/core/types.h"

/// The uniform scale for a picture of `size`: when it is wider than high,
/// maxWidth / width if the width is over maxWidth; otherwise maxHeight / height
/// if the height is over maxHeight; else 1. A 90 × 95 picture fitted to
/// 100 × 85 gets 85 / 95; a 98 × 90 one keeps 1.0 and stays 90 high.
float longerSideScale(engine::Size size, float maxWidth, float maxHeight);
