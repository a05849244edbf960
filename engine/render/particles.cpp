#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>

#include "asset_lookup.h"
#include "embedded_picture.h"
#include "engine/core/engine.h"
#include "engine/core/random_draws.h"
#include "engine/render/texture.h"
#include "engine/services/asset_file.h"
#include "particle_config.h"
#include "quad.h"
#include "surface.h"

namespace engine {

namespace {

// Entering schedules the update under this key and leaving removes it by the same key, so both
// must use one constant.
constexpr const char* kUpdateKey = "particle_system_update";

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Uniform in [-1, 1] from the engine's seeded generator, so runs repeat.
float randomMinus1To1() {
    return drawUniformFloat(Engine::current().getRandom().generator(), -1.0f, 1.0f);
}

// Gives a value within variance on either side: vary(10, 2) lies between 8 and 12. Each call takes
// one draw, even when the variance is 0.
float vary(float value, float variance) {
    return value + variance * randomMinus1To1();
}

// Each channel gets its own draw, and the braces fix their order as red, green, blue, alpha.
Color4F varyColor(const ColorRange& range) {
    const auto one = [](float v, float var) { return std::clamp(vary(v, var), 0.0f, 1.0f); };
    return {one(range.value.r, range.variance.r), one(range.value.g, range.variance.g),
            one(range.value.b, range.variance.b), one(range.value.a, range.variance.a)};
}

// The error code overload makes a failed file query count as "not there" instead of throwing.
bool packHas(const TextureCache* cache, const std::string& fileName) {
    std::error_code ec;
    return cache && std::filesystem::is_regular_file(cache->pathOf(fileName), ec);
}

// The picture the particles are drawn with: the pack's file when the pack has
// it, else the one the file carries. A named picture that is in neither is
// looked up all the same, so it is reported missing (and null: nothing is
// drawn); no name and nothing carried is null too (untextured particles). A
// carried picture that does not decode gives nothing: it spoils the file.
std::optional<std::shared_ptr<Texture>> textureOf(const ParticleConfig& config, const TextureCache* cache) {
    const std::string& name = config.textureFileName;
    if (config.textureImageData.empty() || (!name.empty() && packHas(cache, name))) {
        // A null pointer inside a filled optional, not an empty optional: create() takes only the
        // empty one as a bad file.
        return name.empty() ? nullptr : findTexture(name);
    }
    const SurfacePtr picture = decodeEmbeddedPicture(config.textureImageData);
    if (!picture) return std::nullopt;
    const std::vector<std::uint8_t> pixels = copyPixels(*picture);
    return Texture::fromRgba(pixels.data(), picture->w, picture->h);
}

// Clamping comes first so that the narrowing cannot wrap. 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float f) {
    return std::uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
// Deleting the configuration through its unique_ptr needs the complete type, which this file
// includes.
ParticleSystem::~ParticleSystem() = default;

// Returns a system even when the file is refused; it then stays inactive, without a configuration,
// and draws nothing.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    system->active_ = false;
    TextureCache* cache = TextureCache::current();
    // A file refused once is not read (and inflated) again at each scene that uses it.
    if (cache && cache->isRefused(plistFile)) return system;
    // With no current cache there is nobody to warn or remember, so the refusal is silent. A
    // missing file is remembered just like a broken one.
    const auto refuse = [&](const std::string& line) {
        if (!cache) return;
        cache->warnOnce(line);
        cache->rememberRefused(plistFile);
    };
    const AssetBytes file =
        readAssetFile(cache ? cache->pathOf(plistFile) : plistFile, kMaxParticleFileBytes);
    if (!file.bytes) {
        refuse(file.fault == AssetFault::Missing
                   ? "missing asset " + plistFile
                   : "bad particle file " + plistFile + " (" +
                         describeAssetFault(file.fault, kMaxParticleFileBytes) + ")");
        return system;
    }
    std::optional<ParticleConfig> config = parseParticleConfig(*file.bytes);
    std::optional<std::shared_ptr<Texture>> texture = config ? textureOf(*config, cache) : std::nullopt;
    if (!config || !texture) {
        refuse("bad particle file " + plistFile);
        return system;
    }
    config->textureImageData = {};  // decoded into the texture, or not needed
    system->config_ = std::make_unique<ParticleConfig>(std::move(*config));
    system->texture_ = std::move(*texture);
    system->active_ = true;
    return system;
}

// Restarts emission from time zero; particles still in flight are kept.
void ParticleSystem::resetSystem() {
    if (!config_) return;
    active_ = true;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
}

// Ends emission only: update() goes on advancing the living particles until their time runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_ ? config_->duration : 0.0;
    emitCounter_ = 0.0;
}

// Affects only particles emitted afterwards, since the offset is drawn once, at birth.
void ParticleSystem::setPosVar(Vec2 v) {
    if (config_) config_->posVar = v;
}

Vec2 ParticleSystem::getPosVar() const {
    return config_ ? config_->posVar : Vec2{};
}

float ParticleSystem::getDuration() const {
    return config_ ? config_->duration : 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // An idle timer: the system says itself, each frame it has something to move.
    Engine::current().getScheduler().schedule([this](float dt) { update(dt); }, this, 0.0f,
                                              Scheduler::RepeatForever, 0.0f, kUpdateKey, true);
}

void ParticleSystem::onExit() {
    unschedule(kUpdateKey);
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (!config_) return;
    const ParticleConfig& c = *config_;
    if (active_ || !particles_.empty()) Engine::current().noteActivity();
    if (active_) {
        const auto pool = std::size_t(std::max(c.maxParticles, 0));
        if (particles_.size() < pool) {
            emitCounter_ += double(dt) * c.emissionRate();
            while (particles_.size() < pool && emitCounter_ >= 1.0) {
                emitParticle();
                emitCounter_ -= 1.0;
            }
        }
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ >= c.duration) stopSystem();
    }
    advanceParticles(dt);
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = *config_;
    Particle p{};
    // The origin is where the emitter stands now, in its parent's space; pos is an offset from it.
    p.origin = getPosition();
    p.pos = {c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1()};
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    // A life of 0 is allowed, and such a particle is dropped in the same update; this floor only
    // keeps the divisions below finite.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.color = varyColor(c.startColor);
    const Color4F end = varyColor(c.endColor);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // An end size of exactly -1 means the size stays as it started, so its rate becomes 0.
    const float endSize = c.endSize == -1.0f ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = vary(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / life;

    const float angle = radians(vary(c.angle, c.angleVariance));
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = vary(c.speed, c.speedVariance);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
    } else {
        p.radius = vary(c.maxRadius, c.maxRadiusVariance);
        p.deltaRadius = (c.minRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name, as it is added to an angle in
        // radians. The spin in rotation, by contrast, stays in degrees until draw().
        p.degreesPerSecond = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
    }
    particles_.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    const ParticleConfig& c = *config_;
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // The dead are skipped here and erased after the loop, since erasing inside it would
        // invalidate its iterators.
        if (p.timeToLive <= 0) continue;
        if (c.mode == ParticleConfig::Mode::Gravity) {
            // Radial acceleration pushes away from the birth point, tangential turns around it.
            Vec2 radial;
            const float length = std::hypot(p.pos.x, p.pos.y);
            if (length > 0) radial = p.pos * (1.0f / length);
            // The radial direction turned a quarter: (1, 0) becomes (0, 1).
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes before position: from rest, an acceleration of 10 over 0.1 s gives
            // a speed of 1 and already moves the particle by 0.1.
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position is replaced, not added to, so in this mode the offset drawn from posVar is
            // lost. Angle 0 with radius 50 lies at x = -50.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const {
    if (!config_ || particles_.empty()) return;
    if (!config_->textureFileName.empty() && !texture_) return;  // its picture is missing
    const Affine toParent = getNodeToParentTransform();
    // A node scaled to zero on an axis has no inverse transform, which the next step needs.
    if (std::fabs(toParent.a * toParent.d - toParent.b * toParent.c) < 1e-12f) return;
    // Particles live in the parent's space: moving the emitter leaves them where they are.
    const Affine parentToWorld = world.concat(toParent.inverse());
    const Blend blend = config_->blend;
    const UvRect uv = texture_ ? uvWithin(*texture_) : UvRect{};
    for (const Particle& p : particles_) {
        const Vec2 origin = parentToWorld.apply(p.origin);
        // Only the translation comes from the birth point; the node's present rotation and scale
        // still apply to the offsets of particles already alive.
        const Affine atOrigin{world.a, world.b, world.c, world.d, origin.x, origin.y};
        const float s = std::sin(radians(p.rotation)), co = std::cos(radians(p.rotation));
        const Affine local{co, -s, s, co, p.pos.x, p.pos.y};  // clockwise spin about the particle's centre
        const float half = p.size / 2;
        // The node's opacity scales the particle's alpha: 0.5 at opacity 128 gives 64.
        const auto alpha = std::uint8_t(std::lround(std::clamp(p.color.a, 0.0f, 1.0f) * opacity));
        const Color3B rgb{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b)};
        Vertex quad[4];
        makeQuad(atOrigin.concat(local), {-half, -half, p.size, p.size}, uv, colorForBlend(blend, rgb, alpha),
                 quad);
        renderer.addQuad(texture_.get(), quad, blend);
    }
}

}  // namespace engine
