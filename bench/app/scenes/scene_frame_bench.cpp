// Frames of the game's busiest scenes at 1024 × 768 in the headless context
// (Mesa's software GL), 600 frames each (update + draw + glFinish), beside
// floors and peers drawing the same quads frame by frame in the same loop, so
// that a shared, noisy machine slows them all alike:
//
//   <scene>/engine        the game as it runs
//   <scene>/engine_plain  the same without the renderer's shortcuts and atlases
//                         (as it drew before them)
//   floor                 the game's own drawn quads, the same work as the game:
//                         one draw per page or blend change, blending off where
//                         the game's is off, cleared where the game clears (gles_floor.h)
//   naive floor           the quads as the scene's nodes ask for them, all
//                         blended, cleared every frame
//   SDL                   SDL2's own GLES 2 renderer (sdl_peer.h) drawing either list
//   one screen            one full-screen picture, unblended: the least a frame
//                         of a scene with a background costs here
//
// The quads come from untimed runs of the same frames first (plain for the
// naive list, as the game draws for the culled one); the culled run also asks
// GL at every state call whether it was needed. Each is reported for
// scripts/bench's table with the draw calls, the texture and blend changes
// they cannot go below, and the fill, all taken from those untimed runs: the
// timed frames neither keep their quads nor measure their fill, which the game
// never does while it plays. Run with DISPLAY unset.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "bench_world.h"
#include "figures.h"
#include "frame.h"
#include "gles_floor.h"
#include "recorded_scene.h"
#include "renderer_probes.h"
#include "scene_cases.h"
#include "sdl_peer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 600;
constexpr double kScreenPixels = double(bench::kWidth) * double(bench::kHeight);

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// One timed pass of a scene: the engine's frames and, interleaved, the floor's and the peer's.
struct Pass {
    std::vector<double> engineMs, waitMs, stepMs, oneScreenMs, drawCalls;
    std::vector<double> floorMs, floorWaitMs, naiveFloorMs, sdlMs, naiveSdlMs;
};

struct SceneResult {
    std::optional<std::string> skipped;
    bench::RecordedScene naive;   // the untimed plain run: the quads as the nodes ask for them
    bench::RecordedScene culled;  // the untimed run as the game draws
    std::vector<double> stateCalls, redundantCalls;  // per frame, in the culled run
    std::unique_ptr<bench::GlesFloor> floor, naiveFloor;
    std::unique_ptr<bench::SdlPeer> sdl, naiveSdl;
    std::map<std::string, Pass> passes;  // "engine", "engine_plain"
};

std::map<std::string, SceneResult>& results() {
    static std::map<std::string, SceneResult> all;
    return all;
}

// Runs the scene's frames in a fresh world; `each` is called after every frame
// with the world, its frame time and the part of it spent in glFinish.
// `measuring`: the renderer keeps each frame's quads and measures its fill (an
// untimed run). `checking`: no other GL user runs between the frames, and the
// renderer asks GL at every state call whether it was needed.
template <class Each>
bool runFrames(const bench::SceneCase& scene, bool plain, std::string& why, Each each, bool measuring,
               bool checking = false) {
    bench::BenchWorld world(plain);
    if (!scene.enter(world, why)) return false;
    engine::Renderer& renderer = world.services().renderer;
    engine::RendererProbes::setRecording(renderer, measuring);
    engine::RendererProbes::setMeasuringFill(renderer, measuring);
    engine::RendererProbes::setCheckingGlState(renderer, checking);
    for (int frame = 0; frame < kFrames; ++frame) {
        bench::headlessContext().makeCurrent();   // the peer had its own
        if (!checking) renderer.forgetGlState();  // the floor shares this context
        if (scene.renewEvery > 0 && frame > 0 && frame % scene.renewEvery == 0) scene.renew(world);
        const Clock::time_point start = Clock::now();
        world.engine().step(bench::kFrameStep);
        const double stepMs = msSince(start);
        engine::drawFrame(world.engine(), renderer, {bench::kWidth, bench::kHeight});
        const Clock::time_point drawn = Clock::now();
        glFinish();
        const double ms = msSince(start), waitMs = msSince(drawn);
        each(renderer, frame, ms, waitMs, stepMs);
    }
    return true;
}

// The untimed run whose quads the floor and the peer draw.
SceneResult& prepared(const bench::SceneCase& scene) {
    SceneResult& r = results()[scene.name];
    if (r.floor || r.skipped) return r;
    std::string why;
    if (!runFrames(
            scene, true, why,
            [&r](const engine::Renderer& renderer, int, double, double, double) {
                r.naive.keepFrame(renderer);
            },
            true)) {
        r.skipped = why;
        return r;
    }
    engine::GlStateCounts last;
    runFrames(
        scene, false, why,
        [&](const engine::Renderer& renderer, int frame, double, double, double) {
            r.culled.keepFrame(renderer);
            const engine::GlStateCounts now = engine::RendererProbes::getGlStateCounts(renderer);
            if (frame > 0) {  // the first frame sets everything once
                r.stateCalls.push_back(double(now.calls - last.calls));
                r.redundantCalls.push_back(double(now.redundant - last.redundant + now.stale - last.stale));
            }
            last = now;
        },
        true, true);
    const unsigned screen = bench::headlessContext().getFramebuffer();
    using Way = bench::GlesFloor::Way;
    r.floor =
        std::make_unique<bench::GlesFloor>(r.culled, screen, bench::kWidth, bench::kHeight, Way::AsTheGame);
    r.naiveFloor =
        std::make_unique<bench::GlesFloor>(r.naive, screen, bench::kWidth, bench::kHeight, Way::Naive);
    r.sdl = std::make_unique<bench::SdlPeer>(r.culled, bench::kWidth, bench::kHeight, true);
    r.naiveSdl = std::make_unique<bench::SdlPeer>(r.naive, bench::kWidth, bench::kHeight, false);
    bench::headlessContext().makeCurrent();
    return r;
}

// Each frame's time less the part of it in `part`.
std::vector<double> differences(const std::vector<double>& whole, const std::vector<double>& part) {
    std::vector<double> rest;
    for (std::size_t i = 0; i < whole.size() && i < part.size(); ++i) rest.push_back(whole[i] - part[i]);
    return rest;
}

void runScene(benchmark::State& state, const bench::SceneCase& scene, bool plain) {
    SceneResult& r = prepared(scene);
    if (r.skipped) {
        state.SkipWithError(r.skipped->c_str());
        return;
    }
    Pass& pass = r.passes[plain ? "engine_plain" : "engine"];
    pass = {};
    std::string why;
    // The frames run inside one iteration of their own loop; the benchmark's
    // own loop only carries the times.
    runFrames(
        scene, plain, why,
        [&](const engine::Renderer& renderer, int frame, double ms, double waitMs, double stepMs) {
            pass.engineMs.push_back(ms);
            pass.stepMs.push_back(stepMs);
            pass.waitMs.push_back(waitMs);
            pass.drawCalls.push_back(double(engine::RendererProbes::getLastStats(renderer).drawCalls));
            const auto time = [](std::vector<double>& into, auto draw) {
                const Clock::time_point start = Clock::now();
                draw();
                into.push_back(msSince(start));
            };
            const auto at = std::size_t(frame);
            time(pass.floorMs, [&] { r.floor->drawFrame(at); });
            pass.floorWaitMs.push_back(r.floor->getLastFinishMs());
            time(pass.naiveFloorMs, [&] { r.naiveFloor->drawFrame(at); });
            time(pass.oneScreenMs, [&] { r.floor->drawOneScreen(); });
            r.sdl->makeCurrent();
            time(pass.sdlMs, [&] { r.sdl->drawFrame(at); });
            r.naiveSdl->makeCurrent();
            time(pass.naiveSdlMs, [&] { r.naiveSdl->drawFrame(at); });
        },
        false);
    std::size_t i = 0;
    for (auto _ : state) state.SetIterationTime(pass.engineMs[i++ % pass.engineMs.size()] / 1e3);
    state.counters["floor_ms"] = bench::medianOf(pass.floorMs);
    state.counters["naive_floor_ms"] = bench::medianOf(pass.naiveFloorMs);
    state.counters["sdl_ms"] = bench::medianOf(pass.sdlMs);
    state.counters["naive_sdl_ms"] = bench::medianOf(pass.naiveSdlMs);
    state.counters["draw_calls"] = bench::medianOf(pass.drawCalls);
    state.counters["update_ms"] = bench::medianOf(pass.stepMs);
    // The frame's wait for the rasteriser, the game's and the floor's: the
    // rest of each frame is work on this thread (updating, building and handing
    // over the quads, and GL's vertex processing and binning of them).
    state.counters["finish_ms"] = bench::medianOf(pass.waitMs);
    state.counters["floor_finish_ms"] = bench::medianOf(pass.floorWaitMs);
    state.counters["thread_ms"] = bench::medianOf(differences(pass.engineMs, pass.waitMs));
    state.counters["floor_thread_ms"] = bench::medianOf(differences(pass.floorMs, pass.floorWaitMs));
}

// The fewest draw calls the frame's order allows: one per change of texture
// or of blending between one quad and the next.
double stateChanges(const std::vector<engine::DrawnQuad>& quads) {
    double changes = 0;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const bool same = i > 0 && quads[i].texture == quads[i - 1].texture &&
                          quads[i].blend == quads[i - 1].blend &&
                          quads[i].unblended == quads[i - 1].unblended;
        changes += same ? 0 : 1;
    }
    return changes;
}

std::vector<double> fillOf(const bench::RecordedScene& r, bool blendedOnly) {
    std::vector<double> fill;
    for (std::size_t i = 0; i < r.drawnPixels.size(); ++i)
        fill.push_back((blendedOnly ? r.blendedPixels[i] : r.drawnPixels[i] + r.clearedPixels[i]) /
                       kScreenPixels);
    return fill;
}

// Each frame's time over the floor's or the peer's in the same iteration.
double medianRatio(const std::vector<double>& engine, const std::vector<double>& reference) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < engine.size() && i < reference.size(); ++i)
        ratios.push_back(engine[i] / reference[i]);
    return bench::medianOf(ratios);
}

void reportPass(const std::string& name, const std::string& suffix, const Pass& p) {
    const double ms = bench::medianOf(p.engineMs);
    const bool now = suffix.empty();
    // The reference shown is its own median; the ratio is that of frames
    // measured side by side, the median of each frame's over the reference's.
    const auto against = [&](const std::vector<double>& reference, const char* what, const char* target) {
        bench::reportFigure({"frame, " + name + suffix, ms, "ms", bench::medianOf(reference), what,
                             now ? target : "", medianRatio(p.engineMs, reference)});
    };
    if (now) {
        against(p.floorMs, "GLES floor, the game's culled quads", "<= 1.05x");
        against(p.sdlMs, "SDL renderer, the game's culled quads", "<= 0.95x");
        against(p.oneScreenMs, "one full-screen picture", "");
    }
    against(p.naiveFloorMs, "GLES floor, naive quads", "");
    against(p.naiveSdlMs, "SDL renderer, naive quads", "");
}

void reportScene(const std::string& name, SceneResult& r) {
    if (r.skipped || r.passes.count("engine") == 0) return;
    const Pass& now = r.passes["engine"];
    const Pass& before = r.passes["engine_plain"];
    reportPass(name, "", now);
    if (!before.engineMs.empty()) reportPass(name, ", before", before);
    // The least a frame with a background costs here, beside the peer drawing the game's quads.
    bench::reportFigure({"one full-screen picture, " + name, bench::medianOf(now.oneScreenMs), "ms",
                         bench::medianOf(now.sdlMs), "SDL renderer, the game's culled quads", "",
                         medianRatio(now.oneScreenMs, now.sdlMs)});
    // The most in any frame, beside the median of state calls a frame makes.
    const double most =
        r.redundantCalls.empty() ? 0 : *std::max_element(r.redundantCalls.begin(), r.redundantCalls.end());
    bench::reportFigure({"redundant GL state calls per frame (most), " + name, most, "calls",
                         bench::medianOf(r.stateCalls), "state calls per frame", "0"});
    bench::reportFigure({"glFinish share, " + name,
                         bench::medianOf(now.waitMs) / bench::medianOf(now.engineMs), "of frame", 0, "", ""});
    // The untimed runs drew the same frames: the culled one as the game draws, the naive one plain.
    std::vector<double> changes;
    for (const auto& quads : r.culled.frames) changes.push_back(stateChanges(quads));
    bench::reportFigure({"draw calls, " + name, bench::medianOf(now.drawCalls), "draws",
                         bench::medianOf(changes), "texture/blend changes", "<= 1x"});
    bench::reportFigure(
        {"draw calls, " + name + ", before", bench::medianOf(before.drawCalls), "draws", 0, "", ""});
    bench::reportFigure({"fill, " + name, bench::medianOf(fillOf(r.culled, false)), "screens",
                         bench::medianOf(fillOf(r.naive, false)), "before", ""});
    bench::reportFigure({"blended fill, " + name, bench::medianOf(fillOf(r.culled, true)), "screens",
                         bench::medianOf(fillOf(r.naive, true)), "before", ""});
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const bench::SceneCase& scene : bench::sceneCases()) {
        for (const bool plain : {false, true}) {
            const std::string name = scene.name + (plain ? "/engine_plain" : "/engine");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&scene, plain](benchmark::State& s) { runScene(s, scene, plain); })
                ->UseManualTime()
                ->Iterations(kFrames)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& [name, result] : results()) reportScene(name, result);
    // Each drawer's GL objects go with its own context current.
    for (auto& [name, result] : results()) {
        for (auto* peer : {&result.sdl, &result.naiveSdl}) {
            if (*peer) (*peer)->makeCurrent();
            peer->reset();
        }
        bench::headlessContext().makeCurrent();
        result.floor.reset();
        result.naiveFloor.reset();
    }
    return 0;
}
