// A room's set-up and a redecoration tap, on the generated pack, in the
// headless context at 1024 × 768. Run with DISPLAY unset.
//
//   BM_RoomSetUpCold  the living room built with nothing in the texture cache
//   BM_RoomSetUpWarm  built again with its pictures already loaded
//   BM_RedecorationTap  a tap's worst case: the pixel test of all ten items
//                     (visible, complete) at one point, as the touch handler runs them

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screens.h"
#include "engine/render/sprite.h"
#include "engine/services/log.h"
#include "figures.h"
#include "headless_context.h"
#include "program/picture_atlases.h"
#include "program/screen_table.h"
#include "rooms/pixel_collision.h"
#include "run_services.h"

namespace {

constexpr int kW = 1024, kH = 768;

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "room_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The game's services over the generated pack, the store holding a finished
// living room with every item in a look.
struct World {
    std::filesystem::path data = scratchFolder();
    engine::HeadlessContext context{kW, kH};
    engine::RunServices services{
        CASOLARA_BENCH_ASSETS, data.string(), {kW, kH}, engine::createSilentAudio(CASOLARA_BENCH_ASSETS)};
    World() {
        engine::setLogSink([](engine::LogKind, const std::string&) {});  // the room's load log
        services.renderer.setDefaultFramebuffer(context.getFramebuffer());
        declarePictureAtlases(services.textures);
        fillScreenTable();
        services.engine.setDesignResolutionExactFit({kW, kH});
        Item_Open_Level[1] = 10;
        for (int item = 1; item <= 10; ++item) {
            services.store.setIntegerForKey(itemApplyKey(1, item), 1 + item % 3);
        }
    }
    ~World() { std::filesystem::remove_all(data); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) services.engine.step(1.0f / 60);
    }
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

World& world() {
    static World w;
    return w;
}

void BM_RoomSetUpCold(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        w.services.textures.clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto room = screens::room(1);
        bench::samplesOf("cold").push_back(msSince(start));
        benchmark::DoNotOptimize(room.get());
    }
}
BENCHMARK(BM_RoomSetUpCold)->Unit(benchmark::kMillisecond);

void BM_RoomSetUpWarm(benchmark::State& state) {
    world();
    auto keep = screens::room(1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto room = screens::room(1);
        bench::samplesOf("warm").push_back(msSince(start));
        benchmark::DoNotOptimize(room.get());
    }
}
BENCHMARK(BM_RoomSetUpWarm)->Unit(benchmark::kMillisecond);

void BM_RedecorationTap(benchmark::State& state) {
    World& w = world();
    auto scene = screens::room(1);
    w.services.engine.runWithScene(scene);
    w.step(120);
    // The room's ten items, found by their pictures.
    std::vector<engine::Sprite*> items;
    const engine::Node* layer = scene->getChildren().front().get();
    for (const auto& child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite && sprite->getFileName().rfind("Vel_Use_1_", 0) == 0) items.push_back(sprite);
    }
    if (items.size() != 10) {
        state.SkipWithError("the room has no ten items");
        return;
    }
    PixelCollision* hits = PixelCollision::getInstance();
    const engine::Vec2 onTheWall{700, 600};
    int hit = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            hit += hits->collidesWithPoint(*it, onTheWall);
        bench::samplesOf("tap").push_back(msSince(start));
    }
    benchmark::DoNotOptimize(hit);
    state.counters["pixel_tests"] = 10;
}
BENCHMARK(BM_RedecorationTap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto figure = [](const char* name, const char* samples, const char* target) {
        if (!bench::samplesOf(samples).empty())
            bench::reportFigure({name, bench::medianOf(bench::samplesOf(samples)), "ms", 0, "", target});
    };
    figure("room set-up, first entry", "cold", "");
    figure("room set-up, later entry", "warm", "");
    figure("redecoration tap (10 pixel tests)", "tap", "< 16.7 ms");
    return 0;
}
