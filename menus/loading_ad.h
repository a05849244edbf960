#pragma once
// The loading screen between a finished room and the next: a rectangle ad, a
// bar that fills 2 % every 0.1 s, then an interstitial and the room numbered
// which_level. More opens the more-apps page at any time; no back key.
//
//   0.0 s      rectangle ad in, top banner out
//   1.0–1.5 s  the bar's frame springs in; More slides in (1.0–2.0 s)
//   2.0 s      the loading animation shows and the bar starts
//   7.0 s      100 % (the 50th tick); 7.1 s the room replaces the screen

#include <cstdint>

#include "app/screen_layer.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"

class Loading_AD : public ScreenLayer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init() override;
    void reportState(engine::StateWriter& out) const override;

protected:
    bool onTouchBegan(engine::Touch* touch) override;

private:
    engine::Vec2 scaled(double x, double y) const;
    /// The loading screen's pieces take the mean of the two factors on both axes.
    engine::Vec2 pieceScale() const;
    void progressbar_fill_start(float dt);
    void progress_done(float dt);
    void leaveForTheRoom();

    engine::Size Win_Size;
    float Scale_X = 1, Scale_Y = 1;
    engine::Sprite* Load_Bg = nullptr;
    engine::Sprite* Load_Bar_Frame = nullptr;
    engine::ProgressBar* Load_Bar = nullptr;
    engine::Sprite* Loading_Label_Ani = nullptr;
    engine::Sprite* Load_More_Btn = nullptr;
    engine::Label* Percent_Label = nullptr;
    std::int32_t Ani_Started = 0;
};
