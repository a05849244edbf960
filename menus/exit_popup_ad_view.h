#pragma once
// The exit pop-up: asks whether to leave the play scene for the room-select
// screen, with a rectangle ad shown while it asks. The coin panel opens a new
// one over itself (z-order 100) from its Level button and the back key. Its
// answers act the moment the finger goes down on them:
//   Yes   leave for the room-select screen (the whole scene goes)
//   No    stay: the pop-up's pieces leave the screen, the top banner is back
//   More  the more-apps page; the pop-up stays

#include <functional>

#include "app/screen_layer.h"
#include "engine/render/button.h"

class Exit_PopUp_Ad_View : public ScreenLayer {
public:
    /// Null when the layer's set-up fails.
    static engine::RefPtr<Exit_PopUp_Ad_View> create();
    bool init() override;

    /// Runs on Yes, before the room-select screen is built (the coin panel
    /// settles its scene there).
    std::function<void()> beforeLeaving;

    /// Still asking: not answered with No (nor left with Yes).
    bool isOpen() const;
    void reportState(engine::StateWriter& out) const override;

private:
    engine::Button* addButton(const char* picture, engine::Vec2 at, void (Exit_PopUp_Ad_View::*handler)());
    void Yes_touchEvent();
    void No_touchEvent();
    void More_touchEvent();
    void closeAds();

    engine::Size Win_Size;
    engine::Button* Exit_Black_Btn = nullptr;
    engine::Button* Exit_Panel_Btn = nullptr;
    engine::Button* Exit_Yes_Btn = nullptr;
    engine::Button* Exit_No_Btn = nullptr;
    engine::Button* Exit_More_Btn = nullptr;
};
