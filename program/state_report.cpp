#include "program/state_report.h"

#include "app/game_state.h"
#include "app/screen_layer.h"
#include "engine/core/engine.h"
#include "engine/platform/state_writer.h"

void reportGameState(engine::StateWriter& out) {
    const engine::Scene* scene = engine::Engine::current().getRunningScene();
    ScreenLayer* screen = findScreenLayer(scene);
    out.field("coins", Coin_Ledger.shown());  // the counter
    // Coins still flying, of any scene: the stored balance is the counter less
    // the payments' coins, plus the awards'.
    out.field("coins_flying", Coin_Ledger.coinsInFlight());
    out.field("coins_paying", Coin_Ledger.paymentCoinsInFlight());
    out.field("coins_awarding", Coin_Ledger.awardCoinsInFlight());
    out.field("hints", total_hint);
    if (screen) screen->reportState(out);
}
