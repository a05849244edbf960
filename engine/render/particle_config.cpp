#include "particle_config.h"

#include <charconv>
#include <vector>

#include "plist_reader.h"

namespace engine {

namespace {

// Reads numbers from the dictionary; a key that is there but not a number
// spoils the whole file.
class NumberReader {
public:
    explicit NumberReader(const PlistDict& dict) : dict_(dict) {}

    float get(std::string_view key, float fallback = 0.0f) {
        const auto it = dict_.find(key);
        if (it == dict_.end()) return fallback;
        const std::string& text = it->second;
        float value = 0;
        const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || end != text.data() + text.size()) ok_ = false;
        return value;
    }

    Color4F color(const std::string& prefix) {
        return {get(prefix + "Red"), get(prefix + "Green"), get(prefix + "Blue"), get(prefix + "Alpha")};
    }

    bool ok() const { return ok_; }

private:
    const PlistDict& dict_;
    bool ok_ = true;
};

Blend blendOf(int source, int destination) {
    constexpr int kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;
    if (source == kSrcAlpha && destination == kOne) return Blend::Additive;
    if (source == kSrcAlpha && destination == kOneMinusSrcAlpha) return Blend::Alpha;
    return Blend::Premultiplied;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(std::string_view xml) {
    const std::optional<PlistDict> dict = readPlistDict(xml);
    if (!dict) return std::nullopt;
    NumberReader n(*dict);
    ParticleConfig c;
    c.maxParticles = int(n.get("maxParticles"));
    c.duration = n.get("duration");
    c.mode = n.get("emitterType") == 1.0f ? ParticleConfig::Mode::Radial : ParticleConfig::Mode::Gravity;
    c.angle = n.get("angle");
    c.angleVariance = n.get("angleVariance");
    c.speed = n.get("speed");
    c.speedVariance = n.get("speedVariance");
    c.gravity = {n.get("gravityx"), n.get("gravityy")};
    c.radialAccel = n.get("radialAcceleration");
    c.radialAccelVariance = n.get("radialAccelVariance");
    c.tangentialAccel = n.get("tangentialAcceleration");
    c.tangentialAccelVariance = n.get("tangentialAccelVariance");
    c.maxRadius = n.get("maxRadius");
    c.maxRadiusVariance = n.get("maxRadiusVariance");
    c.minRadius = n.get("minRadius");
    c.rotatePerSecond = n.get("rotatePerSecond");
    c.rotatePerSecondVariance = n.get("rotatePerSecondVariance");
    c.posVar = {n.get("sourcePositionVariancex"), n.get("sourcePositionVariancey")};
    c.life = n.get("particleLifespan");
    c.lifeVariance = n.get("particleLifespanVariance");
    c.startSize = n.get("startParticleSize");
    c.startSizeVariance = n.get("startParticleSizeVariance");
    c.endSize = n.get("finishParticleSize");
    c.endSizeVariance = n.get("finishParticleSizeVariance");
    c.startSpin = n.get("rotationStart");
    c.startSpinVariance = n.get("rotationStartVariance");
    c.endSpin = n.get("rotationEnd");
    c.endSpinVariance = n.get("rotationEndVariance");
    c.startColor = {n.color("startColor"), n.color("startColorVariance")};
    c.endColor = {n.color("finishColor"), n.color("finishColorVariance")};
    c.blend = blendOf(int(n.get("blendFuncSource", 1)), int(n.get("blendFuncDestination", 771)));
    if (const auto it = dict->find("textureFileName"); it != dict->end()) c.textureFileName = it->second;
    if (!n.ok() || c.maxParticles < 0) return std::nullopt;
    return c;
}

}  // namespace engine
