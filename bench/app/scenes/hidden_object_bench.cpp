// The hidden-object scene's set-up on the generated pack, in the headless
// context at 1024 × 768. Run with DISPLAY unset.
//
//   BM_HiddenObjectSetUp/first  screens::hiddenObject() pushed over a room, as a player
//                               first enters it: only what the room shows is loaded
//   BM_HiddenObjectSetUp/later  built again with its pictures loaded
//   BM_HiddenLevelPictures/first  one level's pictures, as its scene asks for them:
//                               the background, the 30 objects and their 30 panel
//                               pictures, the scene's own pieces; nothing loaded before
//   BM_HiddenLevelPictures/later  the same level again after the scene went and the
//                               cache let go of what no scene holds (its next round)

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/screens.h"
#include "bench_world.h"
#include "figures.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bench::BenchWorld& world() {
    static bench::BenchWorld w(false);
    return w;
}

std::vector<std::string> levelPictures(int level) {
    const std::string l = std::to_string(level);
    std::vector<std::string> names{"HO_bg_" + l + ".png", "HO_panel.png",    "HO_Hint_Button.png",
                                   "HO_HintText.png",     "HO_hint_pop.png", "HO_Particle_Spark.png",
                                   "HO_Particle_Ring.png"};
    for (int object = 1; object <= 30; ++object) {
        names.push_back("HO_Use_Obj_" + l + "_" + std::to_string(object) + ".png");
        names.push_back("HO_Panal_Obj_" + l + "_" + std::to_string(object) + ".png");
    }
    return names;
}

void BM_HiddenObjectSetUp(benchmark::State& state) {
    bench::BenchWorld& w = world();
    const bool later = state.range(0) != 0;
    auto keep = screens::hiddenObject();
    engine::RefPtr<engine::Scene> room;
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            keep = nullptr;
            room = nullptr;
            w.services().textures.clear();
            room = screens::room(1);  // the room (and its coin panel) the level is pushed over
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        auto scene = screens::hiddenObject();
        bench::samplesOf(later ? "scene later" : "scene first").push_back(msSince(start));
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_HiddenObjectSetUp)->ArgName("later")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HiddenLevelPictures(benchmark::State& state) {
    engine::TextureCache& cache = world().services().textures;
    const bool later = state.range(0) != 0;
    int level = 0;
    std::vector<std::shared_ptr<engine::Texture>> held;
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            held.clear();
            cache.clear();
            level = level % 30 + 1;
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            held.clear();
            cache.releaseUnused();  // the scene popped: what only it used may go
            level = 1;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<engine::Texture>> pictures;
        for (const std::string& name : levelPictures(level)) pictures.push_back(cache.get(name));
        bench::samplesOf(later ? "pictures later" : "pictures first").push_back(msSince(start));
        held = std::move(pictures);
    }
}
BENCHMARK(BM_HiddenLevelPictures)->ArgName("later")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto figure = [](const std::string& name, const char* samples, const char* target) {
        if (!bench::samplesOf(samples).empty())
            bench::reportFigure({name, bench::medianOf(bench::samplesOf(samples)), "ms", 0, "", target});
    };
    figure("hidden-object set-up, first entry", "scene first", "< 100 ms");
    figure("hidden-object set-up, later entry", "scene later", "< 30 ms");
    figure("hidden-object level pictures (61 + pieces), first entry", "pictures first", "< 100 ms");
    figure("hidden-object level pictures, later entry", "pictures later", "< 30 ms");
    return 0;
}
