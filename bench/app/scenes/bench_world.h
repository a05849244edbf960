#pragma once
// The game on the generated pack in the headless context at 1024 × 768, as the
// frame benchmarks drive it: the engine's services, the game's atlases, a
// seeded random source, and the harness's ways in (taps, state).

#include <map>
#include <memory>
#include <string>

#include "headless_context.h"
#include "run_services.h"

namespace bench {

inline constexpr int kWidth = 1024, kHeight = 768;
inline constexpr float kFrameStep = 1.0f / 60;

/// The one GL context of the program (made on first use).
engine::HeadlessContext& headlessContext();

class BenchWorld {
public:
    /// `plain`: drawn without the renderer's shortcuts and atlases (as before them).
    explicit BenchWorld(bool plain);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::RunServices& services() { return *services_; }
    engine::Engine& engine() { return services_->engine; }
    void step(int frames);
    /// A tap at a design point: touch down, a frame, touch up, a frame.
    void tap(engine::Vec2 point);
    /// The running screen's `state` fields, as the harness prints them.
    std::map<std::string, std::string> state();
    /// The position "x y" of a state field as a point.
    engine::Vec2 positionOf(const std::string& field);
    /// One frame as the window draws it: update, draw, glFinish.
    void frame();

private:
    std::string dataDir_;
    std::unique_ptr<engine::RunServices> services_;
};

}  // namespace bench
