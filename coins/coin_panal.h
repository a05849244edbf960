#pragma once
// The coin panel: the overlay every play scene carries (z-order 100). It shows
// the balance, animates awards and payments coin by coin (each landed coin
// moves Total_Coin by 100 and saves it at once), holds the not-enough-coins
// pop-up whose Play opens a hidden-object level, and the top bar's Level, More
// and Next buttons; the back key opens the exit pop-up.
//
//   0.0–1.3 s  Level and More wait above the screen, then slide in (0.5 s)
//   1.5 s      the back key works, until its first press in this scene
//
// A coin of an award or payment started at t lands at t + 0.15 · (i + 1) + 0.15
// (the award of 500: 0.3, 0.45, 0.6, 0.75 and 0.9 s after the call).
//
// Coins still flying are never lost or spent twice: what is still to be paid
// counts as spent for every affordability check (spendableCoins), and a panel
// that goes away with coins in flight lands them at once.

#include <cstdint>

#include "app/layout.h"
#include "app/screen_layer.h"
#include "engine/render/button.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"

class CoinPanelHost;

class coin_panal : public ScreenLayer {
public:
    static constexpr int kPoolSize = 50;
    static constexpr int kCoinValue = 100;

    static engine::RefPtr<coin_panal> create();
    ~coin_panal() override;
    bool init() override;

    /// The counter shows Total_Coin.
    void Set_Coin_Value();
    /// How_Many_Coin_Give / 100 coins fly from the centre into the counter.
    void Coin_Add();
    /// amount / 100 coins fly from the counter to `target` (this layer's space).
    void Coin_Reduce(engine::Vec2 target, int amount);
    void coin_popup_open();
    void coin_popup_close();
    /// Slides the Next button in, unless it stands in already.
    void Enter_Next_Btn();

    /// The balance less what payments still flying will take: what a purchase may spend.
    static std::int32_t spendableCoins();

    void reportState(engine::StateWriter& out) const override;
    void onKeyReleased(int keyCode) override;

    engine::Sprite* Coin_Panel_Sprite = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void addCounter();
    void addCoinPool();
    void addTopBar();
    void addPopup();
    engine::Sprite* addTopButton(const char* picture, double x, double y);
    /// One coin flying from `from` to `to`, landing with `land`.
    void flyCoin(int index, engine::Vec2 from, engine::Vec2 to, const char* sound, void (coin_panal::*land)());
    void Coin_value_plus();
    void Coin_value_minus();
    /// One landed coin of +100 or -100: balance, store, log.
    static void applyCoinStep(int delta);
    void Change_Coin();
    void onButtonClick(engine::Ref* sender, engine::ButtonPhase phase);
    void Replace_Level();
    void Replace_Next();
    void openExitPopup();
    CoinPanelHost* host() const;

    Layout layout;
    engine::Label* Coin_Label = nullptr;
    engine::Sprite* Coin_Image[kPoolSize] = {};
    engine::Sprite* Next_Btn = nullptr;
    engine::Sprite* Level_Btn = nullptr;
    engine::Sprite* More_Btn = nullptr;
    engine::Layer* Coin_Popup_Layer = nullptr;
    engine::Button* Popup_Black_Btn = nullptr;
    engine::Sprite* Coin_Popup_Sprite = nullptr;
    engine::Button* Popup_Play_Btn = nullptr;
    int Tag_No = 0;

    int awardsInFlight = 0;    // coins of this panel's awards still to land
    int paymentsInFlight = 0;  // and of its payments
    static std::int32_t coinsStillToPay;  // over every living panel
    static int coinsFlying;               // coins of every living panel, awards and payments
};
