#include "app/state_report.h"

#include "app/game_state.h"
#include "app/screen_layer.h"
#include "engine/core/engine.h"
#include "engine/platform/state_writer.h"

void reportGameState(engine::StateWriter& out) {
    const engine::Scene* scene = engine::Engine::get().getRunningScene();
    ScreenLayer* screen = findScreenLayer(scene);
    out.field("coins", Coin_Ledger.shown());  // the counter
    out.field("hints", total_hint);
    if (screen) screen->reportState(out);
}
