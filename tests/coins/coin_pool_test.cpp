// The coin panel in process: amounts beyond its pool of 50 coins (which the
// game never asks for, and which used to run past the pool's end), a panel
// going with coins in flight, payments refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_state.h"
#include "coins/coin_panal.h"
#include "game_render_stage.h"

namespace {

class CoinPool : public testing_support::GameRenderStage {
protected:
    CoinPool() {
        auto scene = engine::Scene::create();
        auto made = coin_panal::create();
        panel = made.get();
        scene->addChild(made, 100);
        engine_.runWithScene(scene);
        step(1);
    }

    coin_panal* panel = nullptr;
};

TEST_F(CoinPool, AmountsBeyondFiftyCoinsReuseThePoolAndMoveInFull) {
    Coin_Ledger.reset(1000);
    How_Many_Coin_Give = 7000;  // seventy coins from a pool of fifty
    panel->Coin_Add();
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 8000) << "saved whole when it starts";
    step(60 * 12);
    EXPECT_EQ(Coin_Ledger.shown(), 8000);
    EXPECT_EQ(Coin_Ledger.coinsInFlight(), 0);

    EXPECT_TRUE(panel->Coin_Reduce({100, 100}, 6050));  // the fifty that is no whole hundred stays
    EXPECT_EQ(Coin_Ledger.spendable(), 8000 - 6000);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 2000);
    step(60 * 11);
    EXPECT_EQ(Coin_Ledger.shown(), 2000);
    EXPECT_EQ(Coin_Ledger.spendable(), 2000);
}

// A coin of the pool carrying its second flight starts it where that flight
// starts, not where its first one ended.
TEST_F(CoinPool, ACoinReusedForTheFiftyFirstFlightStartsWhereThatFlightDoes) {
    Coin_Ledger.reset(0);
    How_Many_Coin_Give = 5100;
    panel->Coin_Add();              // from the middle of the screen to the counter
    step(int(51 * 0.15 * 60) + 2);  // the fifty-first coin is two frames into its flight
    int nearTheStart = 0;           // of the flight up to the counter at y = 744
    for (const auto& child : panel->getChildren()) {
        const auto* coin = dynamic_cast<const engine::Sprite*>(child.get());
        if (!coin || !coin->isVisible()) continue;
        const float y = coin->getPosition().y;
        nearTheStart += y >= 384 && y < 500;
    }
    EXPECT_EQ(nearTheStart, 1);
    step(60 * 2);
    EXPECT_EQ(Coin_Ledger.shown(), 5100);
}

TEST_F(CoinPool, APanelThatGoesWithCoinsInFlightLandsThemAtOnce) {
    Coin_Ledger.reset(500);
    How_Many_Coin_Give = 500;
    panel->Coin_Add();
    EXPECT_TRUE(panel->Coin_Reduce({100, 100}, 300));
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 700);
    step(20);  // the first coin of each has landed
    EXPECT_EQ(Coin_Ledger.shown(), 500);
    engine_.runWithScene(engine::Scene::create());  // the panel's scene goes
    step(1);
    EXPECT_EQ(Coin_Ledger.shown(), 700);
    EXPECT_EQ(Coin_Ledger.coinsInFlight(), 0);
    EXPECT_EQ(Coin_Ledger.spendable(), 700);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 700);
}

// More than may be spent is refused whole: no coin flies, nothing is saved.
TEST_F(CoinPool, APaymentBeyondWhatMayBeSpentIsRefusedAndSavesNothing) {
    Coin_Ledger.reset(300);
    EXPECT_FALSE(panel->Coin_Reduce({100, 100}, 400, {{"LevelItemComplete1", 1}}));
    EXPECT_FALSE(panel->Coin_Reduce({100, 100}, 99));
    step(60);
    EXPECT_EQ(Coin_Ledger.shown(), 300);
    EXPECT_TRUE(store.entries().empty());
}

}  // namespace
