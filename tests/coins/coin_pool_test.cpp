// The coin panel in process: amounts beyond its pool of 50 coins (which the
// game never asks for, and which used to run past the pool's end).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_state.h"
#include "coins/coin_panal.h"
#include "engine/services/audio.h"
#include "engine/services/settings_store.h"
#include "render_fixture.h"

namespace {

class CoinPool : public engine::test::RenderTest {
protected:
    CoinPool() : store((assets_ / "settings.txt").string()), audio(engine::createSilentAudio(assets_.string())) {
        engine::SettingsStore::setCurrent(&store);
        engine::Audio::setCurrent(audio.get());
        auto scene = engine::Scene::create();
        auto made = coin_panal::create();
        panel = made.get();
        scene->addChild(made, 100);
        engine_.runWithScene(scene);
        step(1);
    }
    ~CoinPool() override {
        engine::Audio::setCurrent(nullptr);
        engine::SettingsStore::setCurrent(nullptr);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine_.step(1.0f / 60);
    }

    engine::SettingsStore store;
    std::unique_ptr<engine::Audio> audio;
    coin_panal* panel = nullptr;
};

TEST_F(CoinPool, AmountsBeyondFiftyCoinsReuseThePoolAndMoveInFull) {
    Total_Coin = 1000;
    How_Many_Coin_Give = 7000;  // seventy coins from a pool of fifty
    panel->Coin_Add();
    step(60 * 12);
    EXPECT_EQ(Total_Coin, 8000);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 8000);

    panel->Coin_Reduce({100, 100}, 6050);  // the fifty that is no whole hundred stays
    EXPECT_EQ(coin_panal::spendableCoins(), 8000 - 6000);
    step(60 * 11);
    EXPECT_EQ(Total_Coin, 2000);
    EXPECT_EQ(coin_panal::spendableCoins(), 2000);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 2000);
}

// A coin of the pool carrying its second flight starts it where that flight
// starts, not where its first one ended.
TEST_F(CoinPool, ACoinReusedForTheFiftyFirstFlightStartsWhereThatFlightDoes) {
    Total_Coin = 0;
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
    step(60 * 2);  // the last coins land while the store is still there
    EXPECT_EQ(Total_Coin, 5100);
}

TEST_F(CoinPool, APanelThatGoesWithCoinsInFlightLandsThemAtOnce) {
    Total_Coin = 500;
    How_Many_Coin_Give = 500;
    panel->Coin_Add();
    panel->Coin_Reduce({100, 100}, 300);
    step(20);  // the first coin of each has landed
    EXPECT_EQ(Total_Coin, 500);
    engine_.runWithScene(engine::Scene::create());  // the panel's scene goes
    step(1);
    EXPECT_EQ(Total_Coin, 700);
    EXPECT_EQ(coin_panal::spendableCoins(), 700);
    EXPECT_EQ(store.getIntegerForKey("TotalGameCoin"), 700);
}

}  // namespace
