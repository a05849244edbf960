#pragma once
// The emitter settings of a particle file (see the particle file format note
// of the asset pack). Angles in degrees, times in seconds, colours 0..1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/renderer.h"

namespace engine {

/// The most particles one system may hold: far above any effect of the game,
/// low enough that a full pool stays a few megabytes.
inline constexpr int kMaxParticleCount = 10000;
/// The largest magnitude of any setting (sizes, speeds, angles, times...): a
/// file beyond it is not a particle effect, and a value this large plus its
/// variance, spread over a particle's shortest life, stays a finite float.
inline constexpr float kLargestParticleSetting = 1e6f;

struct ColorRange {
    Color4F value{0, 0, 0, 0}, variance{0, 0, 0, 0};
};

struct ParticleConfig {
    enum class Mode { Gravity, Radial };
    int maxParticles = 0;
    float duration = 0;  // -1 = forever
    Mode mode = Mode::Gravity;
    float angle = 0, angleVariance = 0;
    // gravity mode
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    // radial mode
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    Vec2 posVar;
    float life = 0, lifeVariance = 0;
    float startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;  // endSize -1 = start size
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    ColorRange startColor, endColor;
    Blend blend = Blend::Premultiplied;
    std::string textureFileName;
    /// The picture the file carries itself, gzip-compressed; used when the pack
    /// has no textureFileName.
    std::vector<std::uint8_t> textureImageData;

    /// Particles born per second: the pool turns over once per lifespan.
    float emissionRate() const { return life > 0 ? float(maxParticles) / life : 0.0f; }
};

/// Parses the property list (XML or binary); nothing when it is not a valid
/// particle file: one whose settings are not numbers of the settings' range
/// (kLargestParticleSetting), whose count is beyond kMaxParticleCount or whose
/// picture name leaves the pack.
std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes);

}  // namespace engine
