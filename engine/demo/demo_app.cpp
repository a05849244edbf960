/*
 * Launches the demo and reports on it. Start-up prepares the view and the engine, exercises the
 * settings store, random numbers and clock through log lines, then starts the music and runs the
 * scene. The background and foreground calls stop and restart the animation. The hooks create the
 * application and read the counters from the running layer.
 */
#include "demo_app.h"

#include <cstdlib>

#include "demo_layer.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace engine::demo {

void DemoApp::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

bool DemoApp::applicationDidFinishLaunching() {
    // A view that already exists is kept; only without one is a window made here.
    if (!hasView()) createView("Casolara");
    Engine& engine = Engine::current();
    engine.setDisplayStats(false);
    engine.setAnimationInterval(1.0 / 60.0);
    const Size frame = engine.getFrameSize();
    log("demo window %dx%d", static_cast<int>(frame.width), static_cast<int>(frame.height));
    // Must come before the scene is created, as DemoLayer places its nodes at fixed coordinates in
    // this 1024 by 768 space. The frame size logged above is the window's own.
    engine.setDesignResolutionExactFit({1024, 768});

    SettingsStore& store = *SettingsStore::current();
    const int runs = store.getIntegerForKey("demo_runs") + 1;
    store.setIntegerForKey("demo_runs", runs);
    // Flushed straight away, so that the count does not depend on how the demo ends.
    store.flush();
    log("demo runs %d", runs);
    log("demo flag %s", store.getBoolForKey("demo_flag") ? "true" : "false");

    const int fromEngine = engine.getRandom().uniformInt(1, 1000000);
    // The second number lies between 0 and 999999 and comes from the C library's generator, apart
    // from the engine's.
    log("demo random %d %d", fromEngine, std::rand() % 1000000);
    log("demo time %lld", static_cast<long long>(currentTime()));

    Audio::current()->playBackgroundMusic("demo_music.mp3", true);
    engine.runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    log("demo background");
    Engine::current().stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    log("demo foreground");
    Engine::current().startAnimation();
}

GameHooks makeDemoHooks() {
    GameHooks hooks;
    hooks.createApp = [] { return std::make_unique<DemoApp>(); };
    hooks.reportState = [](StateWriter& out) {
        const DemoLayer* layer = findRunningDemoLayer();
        // Before the scene runs, or under another scene, no fields are written at all.
        if (!layer) return;
        out.field("taps", layer->getTapCount());
        out.field("ticks", layer->getTickCount());
        out.field("button", StateWriter::formatPosition(layer->getButtonPosition()));
    };
    hooks.booleanStoreKeys = {"demo_flag"};
    return hooks;
}

}  // namespace engine::demo
