#pragma once
// Particle systems read from property-list files (the XML or binary plist
// dictionary of emitter settings: maxParticles, duration, angle, speed,
// gravity, colours, sizes, lifespan, emitterType gravity/radial,
// textureFileName, blend functions, sourcePositionVariance, ...). The picture
// is the pack's textureFileName; when the pack has no such file, the one the
// file carries as textureImageData (a gzip-compressed PNG or TIFF, as the
// particle editors embed it) is used instead. A stopped system emits no more
// particles; the ones alive live out their life. Particles move in the
// system's parent space (free movement), so moving the emitter leaves the live
// ones where they are. A file that cannot be read is logged once and the
// system draws nothing.
//
// Particles advance once a frame with the engine's step, whether or not a
// frame is drawn, while the system is running.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

struct ParticleConfig;  // parsed plist
class Texture;

class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    /// False when the file could not be read (the system then draws nothing).
    bool isLoaded() const { return config_ != nullptr; }
    /// Starts emitting again from time 0 (clears nothing alive).
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    void setPosVar(Vec2 v);
    Vec2 getPosVar() const;
    /// Emission duration in seconds; -1 = forever.
    float getDuration() const;
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;
    void onEnter() override;
    void onExit() override;

    ~ParticleSystem() override;

protected:
    ParticleSystem();
    void update(float dt);
    void emitParticle();
    void advanceParticles(float dt);
    struct Particle {
        Vec2 origin;    // where the emitter stood at birth, in the parent's space
        Vec2 pos, dir;  // pos: offset from origin in the system's own space
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, timeToLive;
    };
    std::unique_ptr<ParticleConfig> config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
