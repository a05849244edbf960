#include "particle_config.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "base64.h"
#include "plist_reader.h"

namespace engine {

namespace {

// Reads the settings from the dictionary; a key that is there but holds the
// wrong kind of value (text for a number, a number for a name), or a number
// that is not finite or beyond any setting's range, spoils the whole file.
class SettingsReader {
public:
    explicit SettingsReader(const PlistDict& dict) : dict_(dict) {}

    float get(std::string_view key, float fallback = 0.0f) {
        const PlistValue* value = find(key);
        if (!value) return fallback;
        const double* number = std::get_if<double>(value);
        // NaN fails the comparison too.
        if (number && std::fabs(*number) <= double(kLargestParticleSetting)) return float(*number);
        ok_ = false;
        return fallback;
    }

    Color4F color(const std::string& prefix) {
        return {get(prefix + "Red"), get(prefix + "Green"), get(prefix + "Blue"), get(prefix + "Alpha")};
    }

    std::string text(std::string_view key) {
        const PlistValue* value = find(key);
        if (!value) return {};
        if (const std::string* text = std::get_if<std::string>(value)) return *text;
        ok_ = false;
        return {};
    }

    // Binary files hold the picture as data; XML ones mostly as base64 text.
    std::vector<std::uint8_t> bytes(std::string_view key) {
        const PlistValue* value = find(key);
        if (!value) return {};
        if (const PlistData* data = std::get_if<PlistData>(value)) return *data;
        const std::string* text = std::get_if<std::string>(value);
        std::optional<std::vector<std::uint8_t>> decoded = text ? decodeBase64(*text) : std::nullopt;
        if (decoded) return std::move(*decoded);
        ok_ = false;
        return {};
    }

    bool ok() const { return ok_; }

private:
    const PlistValue* find(std::string_view key) const {
        const auto it = dict_.find(key);
        return it == dict_.end() ? nullptr : &it->second;
    }

    const PlistDict& dict_;
    bool ok_ = true;
};

// The GL blend factors, compared as the numbers the file holds (a factor
// that is no whole number matches none).
Blend blendOf(float source, float destination) {
    constexpr float kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;
    if (source == kSrcAlpha && destination == kOne) return Blend::Additive;
    if (source == kSrcAlpha && destination == kOneMinusSrcAlpha) return Blend::Alpha;
    return Blend::Premultiplied;
}

// A picture name the pack can hold: relative, and not climbing out of it.
bool namesAFileInThePack(const std::string& name) {
    if (name.starts_with('/')) return false;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (std::string_view(name).substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes) {
    const std::optional<PlistDict> dict = readPlistDict(bytes);
    if (!dict) return std::nullopt;
    SettingsReader file(*dict);
    ParticleConfig c;
    const float count = file.get("maxParticles");
    if (!(count >= 0 && count <= float(kMaxParticleCount))) return std::nullopt;
    c.maxParticles = int(count);
    c.duration = file.get("duration");
    c.mode = file.get("emitterType") == 1.0f ? ParticleConfig::Mode::Radial : ParticleConfig::Mode::Gravity;
    c.angle = file.get("angle");
    c.angleVariance = file.get("angleVariance");
    c.speed = file.get("speed");
    c.speedVariance = file.get("speedVariance");
    c.gravity = {file.get("gravityx"), file.get("gravityy")};
    c.radialAccel = file.get("radialAcceleration");
    c.radialAccelVariance = file.get("radialAccelVariance");
    c.tangentialAccel = file.get("tangentialAcceleration");
    c.tangentialAccelVariance = file.get("tangentialAccelVariance");
    c.maxRadius = file.get("maxRadius");
    c.maxRadiusVariance = file.get("maxRadiusVariance");
    c.minRadius = file.get("minRadius");
    c.rotatePerSecond = file.get("rotatePerSecond");
    c.rotatePerSecondVariance = file.get("rotatePerSecondVariance");
    c.posVar = {file.get("sourcePositionVariancex"), file.get("sourcePositionVariancey")};
    c.life = file.get("particleLifespan");
    c.lifeVariance = file.get("particleLifespanVariance");
    c.startSize = file.get("startParticleSize");
    c.startSizeVariance = file.get("startParticleSizeVariance");
    c.endSize = file.get("finishParticleSize");
    c.endSizeVariance = file.get("finishParticleSizeVariance");
    c.startSpin = file.get("rotationStart");
    c.startSpinVariance = file.get("rotationStartVariance");
    c.endSpin = file.get("rotationEnd");
    c.endSpinVariance = file.get("rotationEndVariance");
    c.startColor = {file.color("startColor"), file.color("startColorVariance")};
    c.endColor = {file.color("finishColor"), file.color("finishColorVariance")};
    c.blend = blendOf(file.get("blendFuncSource", 1), file.get("blendFuncDestination", 771));
    c.textureFileName = file.text("textureFileName");
    c.textureImageData = file.bytes("textureImageData");
    // A lifespan too short for a float to count the births it needs.
    if (!std::isfinite(c.emissionRate())) return std::nullopt;
    if (!file.ok() || !namesAFileInThePack(c.textureFileName)) return std::nullopt;
    return c;
}

}  // namespace engine
