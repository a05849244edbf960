// The particle-file reader against any bytes (a file damaged on disk, cut
// short, or made by hand), XML or binary. Besides running clean under the
// sanitizers:
// - what the reader accepts is something the particle system can run: a
//   particle count within the pool's limit, every setting finite and within
//   the settings' range, so that a value plus or minus its variance, spread
//   over the shortest life a particle gets, stays finite too; a finite
//   emission rate; a picture name that names a file inside the pack;
// - a picture the file carries decodes to a picture of a sane size or to nothing;
// - a dictionary the plist reader accepts, written back by libplist as a
//   binary and as an XML property list, reads back to the same dictionary;
// - a file the plist reader refuses is no particle file either.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "embedded_picture.h"
#include "fuzz_property.h"
#include "particle_config.h"
#include "plist_reader.h"
#include "plist_write.h"

namespace {

using engine::fuzz::PlistFormat;
using engine::fuzz::require;

// The shortest life the particle system divides by (see emitParticle).
constexpr float kShortestLife = 1e-6f;

bool isFinite(float v) {
    return std::isfinite(v);
}

bool inRange(float v) {
    return isFinite(v) && std::fabs(v) <= engine::kLargestParticleSetting;
}

// A value and its variance as the particle system draws from them.
void requireSpread(float value, float variance, const char* what) {
    require(inRange(value) && inRange(variance), what);
    const float widest = std::fabs(value) + std::fabs(variance);
    require(isFinite(widest) && isFinite(2 * widest / kShortestLife), what);
}

void requireColor(const engine::ColorRange& c) {
    for (const float v : {c.value.r, c.value.g, c.value.b, c.value.a})
        require(inRange(v), "a colour is in range");
    for (const float v : {c.variance.r, c.variance.g, c.variance.b, c.variance.a})
        require(inRange(v), "a colour variance is in range");
}

bool namesAFileInThePack(std::string_view name) {
    if (name.find('\0') != std::string_view::npos || name.starts_with('/')) return false;
    return name != ".." && !name.starts_with("../") && name.find("/../") == std::string_view::npos &&
           !name.ends_with("/..");
}

void checkConfig(const engine::ParticleConfig& c) {
    require(c.maxParticles >= 0 && c.maxParticles <= engine::kMaxParticleCount,
            "the particle count is within the pool's limit");
    require(inRange(c.duration), "the duration is in range");
    requireSpread(c.angle, c.angleVariance, "the angle and its variance are in range");
    requireSpread(c.speed, c.speedVariance, "the speed and its variance are in range");
    require(inRange(c.gravity.x) && inRange(c.gravity.y), "gravity is in range");
    requireSpread(c.radialAccel, c.radialAccelVariance, "the radial acceleration is in range");
    requireSpread(c.tangentialAccel, c.tangentialAccelVariance, "the tangential acceleration is in range");
    requireSpread(c.maxRadius, c.maxRadiusVariance, "the radius is in range");
    requireSpread(c.minRadius, c.maxRadius, "the radii are in range");
    requireSpread(c.rotatePerSecond, c.rotatePerSecondVariance, "the turn rate is in range");
    require(inRange(c.posVar.x) && inRange(c.posVar.y), "the birth area is in range");
    requireSpread(c.life, c.lifeVariance, "the lifespan is in range");
    requireSpread(c.startSize, c.startSizeVariance, "the start size is in range");
    requireSpread(c.endSize, c.endSizeVariance, "the end size is in range");
    requireSpread(c.startSpin, c.startSpinVariance, "the start spin is in range");
    requireSpread(c.endSpin, c.endSpinVariance, "the end spin is in range");
    requireColor(c.startColor);
    requireColor(c.endColor);
    require(isFinite(c.emissionRate()) && c.emissionRate() >= 0, "the emission rate is finite");
    require(namesAFileInThePack(c.textureFileName), "the picture name names a file inside the pack");
}

void checkCarriedPicture(const engine::ParticleConfig& c) {
    if (c.textureImageData.empty()) return;
    const engine::SurfacePtr picture = engine::decodeEmbeddedPicture(c.textureImageData);
    if (!picture) return;
    require(picture->w > 0 && picture->h > 0, "a carried picture has pixels");
    require(picture->w <= engine::kMaxCarriedPictureSide && picture->h <= engine::kMaxCarriedPictureSide,
            "a carried picture is of a size a particle texture can have");
}

bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// XML writes reals in decimal: they come back to within the last digits.
bool closeNumber(double a, double b) {
    if (sameNumber(a, b)) return true;
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

bool sameDict(const engine::PlistDict& a, const engine::PlistDict& b, bool exactNumbers) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || x->second.index() != y->second.index()) return false;
        const double* n = std::get_if<double>(&x->second);
        if (n && !(exactNumbers ? sameNumber(*n, std::get<double>(y->second))
                                : closeNumber(*n, std::get<double>(y->second))))
            return false;
        if (!n && x->second != y->second) return false;
    }
    return true;
}

void checkReadsBack(const engine::PlistDict& dict) {
    for (const auto& [key, value] : dict) {
        require(key.find('\0') == std::string::npos, "a key holds no NUL");
        const std::string* text = std::get_if<std::string>(&value);
        require(!text || text->find('\0') == std::string::npos, "a text holds no NUL");
    }
    const engine::fuzz::PlistPtr written = engine::fuzz::plistOf(dict);
    for (const PlistFormat format : {PlistFormat::Binary, PlistFormat::Xml}) {
        const std::optional<engine::PlistDict> reread =
            engine::readPlistDict(engine::fuzz::writePlist(written.get(), format));
        require(reread.has_value(), "a dictionary written back reads back");
        require(sameDict(*reread, dict, format == PlistFormat::Binary),
                "a dictionary written back reads back the same");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::PlistDict> dict = engine::readPlistDict(bytes);
    const std::optional<engine::ParticleConfig> config = engine::parseParticleConfig(bytes);
    if (!dict) {
        require(!config, "a file that is no dictionary is no particle file");
        return 0;
    }
    checkReadsBack(*dict);
    if (config) {
        checkConfig(*config);
        checkCarriedPicture(*config);
    }
    return 0;
}
