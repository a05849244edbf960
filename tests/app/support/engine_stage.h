#pragma once
// An engine running one empty scene on the simulated clock, with every audio
// call recorded: the stage of the application core's in-process tests.

#include <cmath>

#include "engine/core/engine.h"
#include "recording_audio.h"

namespace testing_support {

inline constexpr float kStageFrame = 1.0f / 60.0f;

struct EngineStage {
    engine::Engine engine;
    RecordingAudio audio;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();

    /// The scene runs, one frame in.
    EngineStage() {
        engine.runWithScene(scene);
        engine.step(kStageFrame);
    }
    /// Whole frames for `seconds`.
    void advance(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) engine.step(kStageFrame);
    }
};

}  // namespace testing_support
