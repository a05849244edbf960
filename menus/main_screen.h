#pragma once
// The title screen: background, the title dropping in, the play and
// more-games buttons popping in. Play leads to the room-select screen, the
// back key quits.
//
//   0.0–0.5 s  title drops in; the buttons are at scale 0 and cannot be hit
//   0.5–1.0 s  play pops in with the entry sound
//   1.0–1.5 s  more-games pops in with the entry sound
//   1.5 s      the back key works

#include "app/layout.h"
#include "app/screen_layer.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"

class Main_Screen : public ScreenLayer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init() override;

    void Replace_Screen();
    void More_Btn_Open();
    void onKeyReleased(int keyCode) override;
    void reportState(engine::StateWriter& out) const override;

protected:
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void addTitle();
    engine::Sprite* addPoppingButton(const char* picture, engine::Vec2 at, float delay);
    void onPlayTapped();
    void onMoreTapped();

    Layout layout;
    engine::Sprite* Bg_Sprite = nullptr;  // also the tap guard
    engine::Sprite* Title_Sprite = nullptr;
    engine::Sprite* Play_Btn = nullptr;
    engine::Sprite* More_Btn = nullptr;
    engine::ParticleSystem* Burst_Particle = nullptr;
};
