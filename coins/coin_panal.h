#pragma once
// The coin panel: the overlay every play scene carries (z-order 100). It shows
// the balance, animates awards and payments coin by coin, holds the
// not-enough-coins pop-up whose Play opens a hidden-object level, and the top
// bar's Level, More and Next buttons; the back key opens the exit pop-up.
//
//   0.0–1.3 s  Level and More wait above the screen, then slide in (0.5 s)
//   1.5 s      the back key works, until its first press in this scene
//
// A coin of an award or payment started at t lands at t + 0.15 · (i + 1) + 0.15
// (the award of 500: 0.3, 0.45, 0.6, 0.75 and 0.9 s after the call).
//
// The money is the progress model's (Coin_Ledger): an award or a payment is
// decided and saved whole by the model (progress/progress.h), and the panel's
// coins only show it arriving, each landed coin moving the counter by 100. A
// panel that goes away with coins in flight lands them on the counter at once.

#include <cstdint>
#include <vector>

#include "app/layout.h"
#include "app/screen_kit.h"
#include "app/screen_layer.h"
#include "engine/render/button.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "progress/coin_ledger.h"

class CoinPanelHost;

class coin_panal : public ScreenLayer {
public:
    static constexpr int kPoolSize = 50;

    static engine::RefPtr<coin_panal> create();
    ~coin_panal() override;
    bool init() override;

    /// The counter shows the balance as its coins have landed so far.
    void Set_Coin_Value();
    /// An award the model made (Progress::awardCoins): its coins (one per 100)
    /// fly from the centre into the counter. Nothing for no operation (0).
    void Coin_Add(CoinLedger::Operation award);
    /// A payment the model made (Progress::payCoins, buyItem): its coins (one
    /// per 100) fly from the counter to `target` (this layer's space). Nothing
    /// for no operation (0, a payment refused).
    void Coin_Reduce(engine::Vec2 target, CoinLedger::Operation payment);
    void coin_popup_open();
    void coin_popup_close();
    /// Slides the Next button in, unless it stands in already.
    void Enter_Next_Btn();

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
    /// The coins of `op` flying from `from` to `to`, one every 0.15 s.
    void flyCoins(CoinLedger::Operation op, engine::Vec2 from, engine::Vec2 to, const char* sound);
    /// One coin of `op` has landed: the counter moves by 100 and says so in the log.
    void landCoin(CoinLedger::Operation op);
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
    Popup* Coin_Popup_Layer = nullptr;
    engine::Button* Popup_Black_Btn = nullptr;
    engine::Sprite* Coin_Popup_Sprite = nullptr;
    engine::Button* Popup_Play_Btn = nullptr;
    int Tag_No = 0;

    /// This panel's awards and payments whose coins are still landing.
    std::vector<CoinLedger::Operation> operations;
};
