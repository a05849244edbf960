#include "bench_world.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/game_state.h"
#include "engine/platform/state_writer.h"
#include "engine/services/log.h"
#include "frame.h"
#include "program/picture_atlases.h"
#include "program/screen_table.h"
#include "program/state_report.h"
#include "renderer_probes.h"
#include "rooms/pixel_collision.h"

namespace bench {

namespace {

std::string scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frame_bench_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the created folder's path afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

class Collecting final : public engine::StateWriter {
public:
    std::map<std::string, std::string> fields;
    void field(const std::string& name, const std::string& value) override { fields[name] = value; }
    using StateWriter::field;
};

}  // namespace

// BenchWorld's constructor calls this, so the context is complete before even a static world is,
// and is destroyed after it.
engine::HeadlessContext& headlessContext() {
    static engine::HeadlessContext context{kWidth, kHeight};
    return context;
}

BenchWorld::BenchWorld(bool plain) : dataDir_(scratchFolder()) {
    headlessContext();  // current before the renderer compiles its shaders
    engine::setLogSink([](engine::LogKind, const std::string&) {});  // the game's log
    services_ =
        std::make_unique<engine::RunServices>(CASOLARA_BENCH_ASSETS, dataDir_, engine::Size{kWidth, kHeight},
                                              engine::createSilentAudio(CASOLARA_BENCH_ASSETS));
    services_->renderer.setDefaultFramebuffer(headlessContext().getFramebuffer());
    engine::RendererProbes::setPlainDrawing(services_->renderer, plain);
    services_->textures.setAtlasesEnabled(!plain);
    declarePictureAtlases(services_->textures);
    fillScreenTable();
    services_->engine.setDesignResolutionExactFit({kWidth, kHeight});
    services_->engine.getRandom().seed(1);
    std::srand(1);
}

BenchWorld::~BenchWorld() {
    headlessContext().makeCurrent();    // its GL objects are in this context
    PixelCollision::destroyInstance();  // its target belongs to this world's GL objects
    services_.reset();
    std::filesystem::remove_all(dataDir_);
}

void BenchWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) services_->engine.step(kFrameStep);
}

// Began and Ended each get a step of their own, so a tap advances the game by two frames. A design
// y of 100 is queued as 768 - 100 = 668.
void BenchWorld::tap(engine::Vec2 p) {
    // The design frame is the window here: only y turns over.
    const engine::Vec2 view{p.x, float(kHeight) - p.y};
    services_->engine.queueTouch(engine::TouchPhase::Began, view);
    step(1);
    services_->engine.queueTouch(engine::TouchPhase::Ended, view);
    step(1);
}

std::map<std::string, std::string> BenchWorld::state() {
    Collecting out;
    reportGameState(out);
    return out.fields;
}

// state() returns a fresh map, so an unknown field only adds an empty string to a temporary; the
// reads then fail and p keeps its default value.
engine::Vec2 BenchWorld::positionOf(const std::string& field) {
    std::istringstream in(state()[field]);
    engine::Vec2 p;
    in >> p.x >> p.y;
    return p;
}

void BenchWorld::frame() {
    services_->engine.step(kFrameStep);
    engine::drawFrame(services_->engine, services_->renderer, {kWidth, kHeight});
    glFinish();
}

}  // namespace bench
