// The hidden-object scene in the headless context, on the generated pack. Run
// with DISPLAY unset; LIBGL_ALWAYS_SOFTWARE=1 pins Mesa to llvmpipe.
//
//   BM_HiddenObjectSetUpFirstEntry  Hidden_Object::createScene with no picture
//                                   loaded yet: the level's background, its 30
//                                   objects and 5 panel pictures, the panel, the
//                                   pop-ups (60+ pictures decoded and uploaded),
//                                   the coin panel, the order shuffled and the
//                                   progress saved (two durable flushes)
//   BM_HiddenObjectSetUpLaterEntry  the same level again, its pictures still loaded
//   BM_HiddenObjectFrame            update + draw + glFinish of the running scene
//                                   with the purchase pop-up open over the picture,
//                                   the 30 objects, panel and counter, and all
//                                   three particle systems bursting
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_context.h"
#include "engine/render/frame.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "hidden_object/hidden_object.h"

namespace {

using namespace engine;

constexpr int kW = 1024, kH = 768;
constexpr float kDt = 1.0f / 60;

std::filesystem::path makeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hidden_object_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The services a scene needs, installed as the current ones, the game's log
// kept quiet. The engine goes first, with its scenes.
struct World {
    std::filesystem::path data = makeDataFolder();
    HeadlessContext context{kW, kH};
    Renderer renderer;
    TextureCache textures{CASOLARA_BENCH_ASSETS};
    std::unique_ptr<Audio> audio = createSilentAudio(CASOLARA_BENCH_ASSETS);
    SettingsStore store{(data / "settings.txt").string()};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    World() {
        setLogSink([](LogKind, const std::string&) {});
        TextureCache::setCurrent(&textures);
        Audio::setCurrent(audio.get());
        SettingsStore::setCurrent(&store);
        renderer.setDefaultFramebuffer(context.getFramebuffer());
        engine->setFrameSize({kW, kH});
        engine->setDesignResolutionExactFit({kW, kH});
    }
    ~World() {
        engine.reset();
        SettingsStore::setCurrent(nullptr);
        Audio::setCurrent(nullptr);
        TextureCache::setCurrent(nullptr);
        setLogSink(nullptr);
        std::filesystem::remove_all(data);
    }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) engine->step(kDt);
    }
    // A tap as the platform delivers it: down in one frame, up in the next.
    void tap(Vec2 design) {
        const Vec2 view{design.x, kH - design.y};
        engine->queueTouch(TouchPhase::Began, view);
        engine->step(kDt);
        engine->queueTouch(TouchPhase::Ended, view);
        engine->step(kDt);
    }
};

// Level 1, sub-level 1 again on every entry.
void rewindToLevelOne() {
    which_hidden_level = 0;
    SubLevel_No = 0;
}

void setUp(benchmark::State& state, bool picturesLoaded) {
    World w;
    rewindToLevelOne();
    RefPtr<Scene> scene = Hidden_Object::createScene();
    for (auto _ : state) {
        state.PauseTiming();
        scene = nullptr;
        if (!picturesLoaded) w.textures.clear();
        rewindToLevelOne();
        state.ResumeTiming();
        scene = Hidden_Object::createScene();
        glFinish();  // the uploads are done
    }
}

void BM_HiddenObjectSetUpFirstEntry(benchmark::State& state) {
    setUp(state, false);
}
BENCHMARK(BM_HiddenObjectSetUpFirstEntry)->Unit(benchmark::kMillisecond);

void BM_HiddenObjectSetUpLaterEntry(benchmark::State& state) {
    setUp(state, true);
}
BENCHMARK(BM_HiddenObjectSetUpLaterEntry)->Unit(benchmark::kMillisecond);

// Every particle system of the scene bursts again, the shine where it shows.
void burstAll(Node* screen) {
    for (const auto& child : screen->getChildren()) {
        auto* particles = dynamic_cast<ParticleSystem*>(child.get());
        if (!particles) continue;
        if (particles->getPosition().x > kW) particles->setPosition(512, 300);
        particles->resetSystem();
    }
}

void BM_HiddenObjectFrame(benchmark::State& state) {
    World w;
    rewindToLevelOne();
    w.engine->runWithScene(Hidden_Object::createScene());
    w.steps(96);  // the slots are in, touches are on
    const Vec2 hintButton{953.69f, 62.4f};
    for (int hint = 0; hint <= 10; ++hint) {  // ten hints, then the purchase pop-up
        w.tap(hintButton);
        w.steps(64);
    }
    Node* screen = w.engine->getRunningScene()->getChildren().front().get();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) burstAll(screen);
        w.engine->step(kDt);
        drawFrame(*w.engine, w.renderer, {kW, kH});
        glFinish();
    }
    state.counters["quads"] = double(w.renderer.getLastQuadCount());
    state.counters["draw_calls"] = double(w.renderer.getLastDrawCalls());
    state.counters["hint_popup_open"] = is_hint_open ? 1 : 0;
}
BENCHMARK(BM_HiddenObjectFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
