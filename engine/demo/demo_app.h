#pragma once
// The demo's application and the hooks that hand it to engine::runMain.
// Launch logs what the harness tests check: the window size, a run counter
// kept in the store ("demo_runs"), a boolean key ("demo_flag"), two random
// numbers (the engine's and rand()) and the clock.

#include "engine/platform/application.h"
#include "engine/platform/main_entry.h"

namespace engine::demo {

class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

/// createApp, reportState (taps, ticks, button) and the boolean key.
GameHooks makeDemoHooks();

}  // namespace engine::demo
