#pragma once
// Stands in for the hidden-object level until it exists: pushed over a room
// by the coin panel's Play, it carries its own coin panel, awards the level's
// coins through it (landing and saved coin by coin) and pops itself once they
// have landed, so the room below completes its pending purchase.

#include "app/screen_layer.h"
#include "coins/coin_panel_host.h"

class coin_panal;

class Hidden_Object_Stand_In : public ScreenLayer, public CoinPanelHost {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init() override;
    int hostRoom() const override { return 0; }
    void reportState(engine::StateWriter& out) const override;

private:
    coin_panal* panel = nullptr;
};
