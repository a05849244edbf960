#pragma once
// A tiny screen that exercises what the harness drives: a full-window
// background, a push button that counts taps, a label showing the count, a
// sprite moving for ever, one bobbing up and down as an idle animation, a
// one-second timer and the back key (which ends the run). Pictures:
// demo_bg.png, demo_button.png, demo_star.png, demo_idle.png; font
// HO_arialbd.ttf; sound demo_tap.mp3. Missing files draw or play as nothing.

#include "engine/core/node.h"
#include "engine/render/button.h"
#include "engine/render/label.h"

namespace engine::demo {

/// Where the demo's button stands (design frame) and its size.
inline constexpr Vec2 kButtonCentre{512.0f, 200.0f};

class DemoLayer : public Layer {
public:
    static RefPtr<Scene> createScene();
    static RefPtr<DemoLayer> create();
    bool init() override;
    void onKeyReleased(int keyCode) override;

    int getTapCount() const { return taps_; }
    int getTickCount() const { return ticks_; }
    Vec2 getButtonPosition() const;

private:
    DemoLayer() = default;
    void addBackground();
    void addButton();
    void addMovingStar();
    void addIdleBob();
    void countTap();

    Button* button_ = nullptr;  // children of this layer
    Label* label_ = nullptr;
    int taps_ = 0;
    int ticks_ = 0;
};

/// The demo layer of the running scene, or null when another screen runs.
DemoLayer* findRunningDemoLayer();

}  // namespace engine::demo
