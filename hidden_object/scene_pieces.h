#pragma once
// What the hidden-object scene's files share: the push buttons' tags, where
// closed pop-ups and found objects are parked, and the numbered picture names.

#include <cstdio>
#include <string>

#include "engine/core/types.h"

namespace hidden_object {

/// The tags that tell the push buttons apart in onButtonClick.
enum ButtonTag : int {
    kBuyPack1 = 1,
    kBuyPack2 = 2,
    kCloseHints = 3,
    kCompleteLevel = 4,
    kCompleteMore = 5,
    kCompleteNext = 6,
};

/// Far outside the window: where a closed pop-up and a found object wait.
inline constexpr engine::Vec2 kParked{10000.0f, 10000.0f};

/// The text colour of the pop-ups' prices, reward and "+ n" flight.
inline constexpr engine::Color4F kPopupTextColour{155 / 255.0f, 24 / 255.0f, 0.0f, 1.0f};

/// A picture name with one or two numbers ("HO_Use_Obj_%d_%d.png").
inline std::string numberedPicture(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace hidden_object
