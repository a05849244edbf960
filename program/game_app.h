#pragma once
// The application object: the game's one entry point from the engine.

#include "engine/platform/application.h"

namespace engine {
class Node;
}

class Game_App : public engine::Application {
public:
    ~Game_App() override;
    /// Start-up: view, frame interval, design frame, saved progress, music,
    /// top banner, the main screen. Always succeeds.
    bool applicationDidFinishLaunching() override;
    /// Only stops the frame loop: progress is already saved as it changes.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    /// Keeps the music playing, and squeezes `node` (a screen's root layer)
    /// towards its bottom edge by the share of the device height that the top
    /// banner covers. A node is fitted at most once; while the banner reports
    /// a height of 0 it stays unscaled and the next call tries again.
    static void GetBannerHeight(engine::Node* node);
};
