#pragma once
// Stands in for a decoration room until the rooms exist: a plain layer that
// says the room comes later. The back key returns to the room-select screen.

#include "app/screen_layer.h"

class Room_Placeholder : public ScreenLayer {
public:
    static engine::RefPtr<engine::Scene> createScene(int room);
    bool init() override;
    void onKeyReleased(int keyCode) override;
    void reportState(engine::StateWriter& out) const override;

private:
    int room = 0;
};
