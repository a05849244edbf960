#pragma once
// The in-process stage for the game's own nodes: a headless GL with an Engine
// (the render tests' fixture), a settings store in its fresh asset folder and
// silent audio, both current for the test's life, and the screens' table as
// start-up fills it.

#include <memory>

#include "engine/services/audio.h"
#include "engine/services/settings_store.h"
#include "program/screen_table.h"
#include "render_fixture.h"

namespace testing_support {

class GameRenderStage : public engine::test::RenderTest {
protected:
    GameRenderStage()
        : store((assets_ / "settings.txt").string()), audio(engine::createSilentAudio(assets_.string())) {
        engine::SettingsStore::setCurrent(&store);
        engine::Audio::setCurrent(audio.get());
        fillScreenTable();
    }
    ~GameRenderStage() override {
        engine::Audio::setCurrent(nullptr);
        engine::SettingsStore::setCurrent(nullptr);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine_.step(1.0f / 60);
    }

    engine::SettingsStore store;
    std::unique_ptr<engine::Audio> audio;
};

}  // namespace testing_support
