#pragma once
// Pieces both menu screens build the same way.

#include "app/layout.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"

/// A full-window background at the window centre with the layout scale.
engine::Sprite* addBackground(engine::Node& screen, const Layout& layout, const char* picture);
/// The tap burst "LS_Particle.plist", parked far outside the frame at
/// z-order 40 and stopped, so nothing is emitted until a button is tapped.
engine::ParticleSystem* addParkedBurst(engine::Node& screen, const Layout& layout);
