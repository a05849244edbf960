// Frames of the game's busiest scenes at 1024 × 768 in the headless context
// (Mesa's software GL), each measured four ways in the same run, 600 frames
// each (update + draw + glFinish):
//
//   <scene>/engine        the game as it runs (its frames are recorded)
//   <scene>/engine_plain  the same without the renderer's shortcuts and atlases
//   <scene>/floor         the recorded quads from one texture in one draw call
//   <scene>/sdl           the recorded quads through SDL2's own GLES 2 renderer
//
// and reported for scripts/bench's table against the floor and the peer, with
// the draw calls, the texture changes they cannot go below, and the fill.
// Run with DISPLAY unset.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>

#include "bench_world.h"
#include "engine/render/frame.h"
#include "figures.h"
#include "gles_floor.h"
#include "recorded_scene.h"
#include "scene_cases.h"
#include "sdl_peer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 600;
constexpr double kScreenPixels = double(bench::kWidth) * double(bench::kHeight);

struct Measured {
    std::vector<double> frameMs, waitMs;  // whole frame; the part spent in glFinish
    bench::RecordedScene recording;       // the engine's frames (quads only for the game as it runs)
    std::optional<std::string> skipped;
};

// By scene, then by way of drawing.
std::map<std::string, std::map<std::string, Measured>>& results() {
    static std::map<std::string, std::map<std::string, Measured>> all;
    return all;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void runEngine(benchmark::State& state, const bench::SceneCase& scene, bool plain) {
    Measured& m = results()[scene.name][plain ? "engine_plain" : "engine"];
    bench::BenchWorld world(plain);
    std::string why;
    if (!scene.enter(world, why)) {
        m.skipped = why;
        state.SkipWithError(why.c_str());
        return;
    }
    engine::Renderer& renderer = world.services().renderer;
    renderer.setRecording(!plain);
    int frame = 0;
    for (auto _ : state) {
        if (scene.renewEvery > 0 && frame > 0 && frame % scene.renewEvery == 0) scene.renew(world);
        const Clock::time_point start = Clock::now();
        world.engine().step(bench::kFrameStep);
        engine::drawFrame(world.engine(), renderer, {bench::kWidth, bench::kHeight});
        const Clock::time_point drawn = Clock::now();
        glFinish();
        const Clock::time_point done = Clock::now();
        state.SetIterationTime(seconds(start, done));
        m.frameMs.push_back(seconds(start, done) * 1e3);
        m.waitMs.push_back(seconds(drawn, done) * 1e3);
        m.recording.keepFrame(renderer);  // untimed
        ++frame;
    }
    state.counters["draw_calls"] = bench::medianOf(m.recording.drawCalls);
    state.counters["fill_screens"] = bench::medianOf(m.recording.drawnPixels) / kScreenPixels;
}

template <class Peer>
void runReplay(benchmark::State& state, const std::string& scene, const char* way, Peer& peer) {
    Measured& m = results()[scene][way];
    std::size_t frame = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        peer.drawFrame(frame++);
        const double s = seconds(start, Clock::now());
        state.SetIterationTime(s);
        m.frameMs.push_back(s * 1e3);
    }
}

const bench::RecordedScene* recordingOf(benchmark::State& state, const std::string& scene) {
    const Measured& engine = results()[scene]["engine"];
    if (engine.skipped || engine.recording.frames.empty()) {
        state.SkipWithError("the scene was not recorded");
        return nullptr;
    }
    return &engine.recording;
}

void runFloor(benchmark::State& state, const std::string& scene) {
    const bench::RecordedScene* recording = recordingOf(state, scene);
    if (!recording) return;
    bench::GlesFloor floor(*recording, bench::headlessContext().getFramebuffer(), bench::kWidth,
                           bench::kHeight);
    state.counters["textures"] = double(floor.getTextureCount());
    runReplay(state, scene, "floor", floor);
}

void runSdl(benchmark::State& state, const std::string& scene) {
    const bench::RecordedScene* recording = recordingOf(state, scene);
    if (!recording) return;
    bench::SdlPeer peer(*recording, bench::kWidth, bench::kHeight);
    runReplay(state, scene, "sdl", peer);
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

void reportScene(const std::string& name, std::map<std::string, Measured>& ways) {
    const Measured& engine = ways["engine"];
    const Measured& plain = ways["engine_plain"];
    if (engine.skipped || engine.frameMs.empty()) return;
    const double ms = bench::medianOf(engine.frameMs), plainMs = bench::medianOf(plain.frameMs);
    const double floor = bench::medianOf(ways["floor"].frameMs), sdl = bench::medianOf(ways["sdl"].frameMs);
    bench::reportFigure({"frame, " + name, ms, "ms", floor, "GLES floor", "<= 1.1x"});
    bench::reportFigure({"frame, " + name, ms, "ms", sdl, "SDL renderer", "<= 0.8x"});
    bench::reportFigure({"frame, " + name + ", before", plainMs, "ms", floor, "GLES floor", "<= 1.1x"});
    bench::reportFigure({"frame, " + name + ", before", plainMs, "ms", sdl, "SDL renderer", "<= 0.8x"});
    bench::reportFigure(
        {"glFinish share, " + name, bench::medianOf(engine.waitMs) / ms, "of frame", 0, "", ""});
    std::vector<double> changes;
    for (const auto& quads : engine.recording.frames) changes.push_back(stateChanges(quads));
    bench::reportFigure({"draw calls, " + name, bench::medianOf(engine.recording.drawCalls), "draws",
                         bench::medianOf(changes), "texture/blend changes", "<= 1x"});
    bench::reportFigure({"draw calls, " + name + ", before", bench::medianOf(plain.recording.drawCalls),
                         "draws", bench::medianOf(changes), "texture/blend changes", ""});
    std::vector<double> fill, plainFill;
    for (std::size_t i = 0; i < engine.recording.drawnPixels.size(); ++i)
        fill.push_back((engine.recording.drawnPixels[i] + engine.recording.clearedPixels[i]) / kScreenPixels);
    for (std::size_t i = 0; i < plain.recording.drawnPixels.size(); ++i)
        plainFill.push_back((plain.recording.drawnPixels[i] + plain.recording.clearedPixels[i]) /
                            kScreenPixels);
    bench::reportFigure({"fill, " + name, bench::medianOf(fill), "screens", bench::medianOf(plainFill),
                         "before (plain drawing)", ""});
    bench::reportFigure(
        {"blended fill, " + name, bench::medianOf(engine.recording.blendedPixels) / kScreenPixels, "screens",
         bench::medianOf(plain.recording.blendedPixels) / kScreenPixels, "before (plain drawing)", ""});
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);
    };
    for (const bench::SceneCase& scene : bench::sceneCases()) {
        const std::string& name = scene.name;
        timed(benchmark::RegisterBenchmark((name + "/engine").c_str(),
                                           [&scene](benchmark::State& s) { runEngine(s, scene, false); }));
        timed(benchmark::RegisterBenchmark((name + "/engine_plain").c_str(),
                                           [&scene](benchmark::State& s) { runEngine(s, scene, true); }));
        timed(benchmark::RegisterBenchmark((name + "/floor").c_str(),
                                           [name](benchmark::State& s) { runFloor(s, name); }));
    }
    // Last: SDL makes a GL context of its own, after which ours is not current again.
    for (const bench::SceneCase& scene : bench::sceneCases()) {
        const std::string name = scene.name;
        timed(benchmark::RegisterBenchmark((name + "/sdl").c_str(),
                                           [name](benchmark::State& s) { runSdl(s, name); }));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& [name, ways] : results()) reportScene(name, ways);
    return 0;
}
