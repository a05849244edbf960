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
/// particle file.
std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes);

}  // namespace engine
