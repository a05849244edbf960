/*
 * Shows only a caption and a coin panel, then leaves the rest to two one-shot timers: the award at
 * 0.5 s and the return to the scene below at 2.0 s, which is 0.6 s after the last coin lands.
 */
#include "hidden_object/hidden_object_stand_in.h"

#include "app/game_state.h"
#include "app/layout.h"
#include "coins/coin_panal.h"
#include "engine/render/label.h"

namespace {
constexpr float kAwardAt = 0.5f;  // then the five coins land by 1.4 s
constexpr float kPopAt = 2.0f;
}  // namespace

engine::RefPtr<engine::Scene> Hidden_Object_Stand_In::createScene() {
    return createScreenScene<Hidden_Object_Stand_In>();
}

bool Hidden_Object_Stand_In::init() {
    if (!Layer::init()) return false;
    const Layout layout = Layout::current();
    auto text = engine::Label::createWithTTF("A hidden-object level", "HO_arialbd.ttf", 40.0f);
    text->setPosition(layout.centre());
    addChild(text);
    auto coins = coin_panal::create();
    addChild(coins, 100);
    // A borrowed pointer: as a child of this layer the panel outlives the local reference, for the
    // timer and reportState.
    panel = coins.get();
    HO_Coin_Panal = panel;
    scheduleOnce([this](float) { panel->Coin_Add(); }, kAwardAt, "award");
    scheduleOnce([](float) { engine::Engine::get().popScene(); }, kPopAt, "pop");
    return true;
}

void Hidden_Object_Stand_In::reportState(engine::StateWriter& out) const { panel->reportState(out); }
