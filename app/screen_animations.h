#pragma once
// The small animations and the tap guard that the screens share.

#include <functional>

#include "app/layout.h"
#include "engine/core/actions.h"

namespace engine {
class Node;
}

// --- tap guard ---------------------------------------------------------------
// A tap on a button is accepted only while the screen's guard node runs no
// action; accepting one occupies the guard with a plain delay.

bool isGuardFree(const engine::Node* guard);
void occupyGuard(engine::Node* guard, float seconds);

// --- press -------------------------------------------------------------------

/// Menu buttons: down to 0.9 of the layout scale over 0.2 s, back over 0.2 s,
/// then `then` runs.
engine::RefPtr<engine::Sequence> pressAnimation(const Layout& layout, std::function<void()> then);
/// Room buttons: up to 1.1 of the layout scale and back, 0.2 s each with a
/// back-out easing; `then` (if any) runs at the end.
engine::RefPtr<engine::Sequence> popPressAnimation(const Layout& layout, std::function<void()> then = {});

// --- entrance ----------------------------------------------------------------

/// Grows a node from scale 0 to 1.0 over `seconds` while "Entry_SFX.mp3"
/// sounds for 0.26 s alongside (the caller puts its own delay before it).
engine::RefPtr<engine::Spawn> entranceGrow(float seconds, bool backOut);

// --- idle jump ---------------------------------------------------------------

enum class IdleOrder { PauseFirst, JumpFirst };
/// A jump in place (height 5, 3 jumps, 1.0 s) and a pause of 2 or 3 whole
/// seconds drawn once now from the engine's random source, repeated for the
/// life of the screen; an idle animation (engine::Action::setIdle).
engine::RefPtr<engine::Repeat> idleJump(IdleOrder order);

// --- sound -------------------------------------------------------------------

/// Plays an effect the way every screen does: no loop, pitch 1, pan 0, gain 1.
void playEffect(const char* fileName);
