// The cost of one hidden-object level, the pack's slowest job (the generator
// runs the thirty levels in parallel on the job pool):
//
//   BM_PaintScenery   the scene alone: composition and the fillers under objects
//   BM_PaintLevel     the whole level: scenery, the objects' colours and look-alikes
//
// The first and the last level, which has the most clutter and look-alikes.

#include <benchmark/benchmark.h>

#include "hidden_art.h"
#include "level_plan.h"
#include "scene_canvas.h"

namespace {

void BM_PaintScenery(benchmark::State& state) {
    const assetgen::LevelPlan plan = assetgen::levelPlan(int(state.range(0)));
    for (auto _ : state) {
        assetgen::SceneCanvas scene(plan);
        assetgen::paintHiddenScenery(scene);
        benchmark::DoNotOptimize(scene.coverage({0, 0, 64, 64}));
    }
}
BENCHMARK(BM_PaintScenery)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_PaintLevel(benchmark::State& state) {
    for (auto _ : state) {
        assetgen::HiddenLevelArt art(int(state.range(0)));
        benchmark::DoNotOptimize(&art);
    }
}
BENCHMARK(BM_PaintLevel)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
