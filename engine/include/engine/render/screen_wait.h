#pragma once
// A screen whose files are not in yet waits alone: in its place a plain
// scene shows a bar that fills as the screen's bytes come (drawn without a
// file: nothing of the pack may be there yet) and, once every file is in,
// puts the real screen in its own place. It replaces itself, so a waiting
// scene pushed over another one leaves a real scene that pops back to it.

#include <functional>
#include <string>

#include "engine/core/node.h"

namespace engine {

class Sprite;

/// Builds the scene of screen `key`: what `make` returns at once when the
/// screen's files are there (always on the desktop), otherwise a ScreenWait
/// that asks for the files first and calls `make` once they are in.
RefPtr<Scene> makeSceneWhenFilesReady(const std::string& key, std::function<RefPtr<Scene>()> make);

class ScreenWait : public Scene {
public:
    static RefPtr<ScreenWait> create(std::string key, std::function<RefPtr<Scene>()> make);
    const std::string& getKey() const { return key_; }
    /// The share of the bar that is filled, 0 to 1.
    float getShownProgress() const { return shown_; }
    void onEnter() override;

private:
    ScreenWait(std::string key, std::function<RefPtr<Scene>()> make);
    void addBar();
    void update();
    std::string key_;
    std::function<RefPtr<Scene>()> make_;
    Sprite* fill_ = nullptr;
    float barWidth_ = 0.0f;
    float shown_ = 0.0f;
    bool replaced_ = false;
};

}  // namespace engine
