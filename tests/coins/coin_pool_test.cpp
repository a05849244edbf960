// The coin panel in process: amounts beyond its pool of 50 coins (which the
// game never asks for, and which used to run past the pool's end), a panel
// going with coins in flight, payments refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_state.h"
#include "app/saved_progress.h"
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
    panel->Coin_Add(Game_Progress.awardCoins(progressStore(), How_Many_Coin_Give));
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 8000) << "saved whole when it starts";
    step(60 * 12);
    EXPECT_EQ(Coin_Ledger.shown(), 8000);
    EXPECT_EQ(Coin_Ledger.coinsInFlight(), 0);

    const CoinLedger::Operation payment = Game_Progress.payCoins(progressStore(), 6050);
    EXPECT_TRUE(payment);  // the fifty that is no whole hundred stays
    panel->Coin_Reduce({100, 100}, payment);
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
    // from the middle of the screen to the counter
    panel->Coin_Add(Game_Progress.awardCoins(progressStore(), How_Many_Coin_Give));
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
    panel->Coin_Add(Game_Progress.awardCoins(progressStore(), How_Many_Coin_Give));
    const CoinLedger::Operation payment = Game_Progress.payCoins(progressStore(), 300);
    EXPECT_TRUE(payment);
    panel->Coin_Reduce({100, 100}, payment);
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
    const ItemPurchase firstItem = {.room = 1, .item = 1, .count = 1, .price = 400};
    const CoinLedger::Operation refused[] = {Game_Progress.buyItem(progressStore(), firstItem),
                                             Game_Progress.payCoins(progressStore(), 99)};
    for (const CoinLedger::Operation payment : refused) {
        EXPECT_FALSE(payment);
        panel->Coin_Reduce({100, 100}, payment);
    }
    step(60);
    EXPECT_EQ(Coin_Ledger.shown(), 300);
    EXPECT_TRUE(store.entries().empty());
}

}  // namespace
