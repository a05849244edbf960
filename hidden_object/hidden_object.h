#pragma once
// The hidden-object scene: a full-screen level picture with thirty objects, ten
// of which (one sub-level) are to be found, listed five at a time in the bottom
// panel. The coin panel of a room pushes a fresh scene over the room; building
// it advances and saves the hidden-object progress by one sub-level. The tenth
// find pays 500 coins and opens the reward pop-up, whose Next pops back to the
// room (which then completes its pending purchase) and whose Level leads to
// the room-select screen. Hints point at a listed object; when none are left
// the hint button opens the purchase pop-up (2 hints for 200, 5 for 500).
//
// Entering:
//   0.2 … 1.0 s  the five slots pop in, one every 0.2 s, with the entry sound
//   1.5 s        touches are switched on (they stay on from the room anyway)
// A find, from the tap (the tap guard is busy until 1.2 s):
//   0.0–0.4 s  the object swells and settles; the counter already reads f/10
//   0.4–0.6 s  it flies to its slot
//   0.7 s      it is gone and parked off-screen; its slot empties
//   0.8 s      the slot takes the next object of the order (finds 1 to 5) and
//              fades it in over 0.1 s, or stays empty (finds 6 to 9), or the
//              sub-level is complete (the tenth find)
// Completion:
//   0.0 s      the panel slides away, the celebration bursts, five coins fly
//              in (landing 0.3 … 0.9 s), "well done" plays, then the cheer
//   5.83 s     the reward pop-up opens; 0.2 s later an interstitial is asked for
// A hint purchase, from the release of a buy button:
//   0.3 s      "+ n" shows near the button and flies to the hint counter
//   0.9 s      it vanishes with the hint sound and a burst at the counter
//   1.0–1.2 s  the pop-up shrinks away

#include <cstdint>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/screen_kit.h"
#include "app/screen_layer.h"
#include "coins/coin_panel_host.h"
#include "engine/render/button.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "hidden_object/hunt_view.h"

class coin_panal;

namespace hidden_object {

/// The tags that tell the push buttons apart in onButtonClick.
enum ButtonTag : int {
    kBuyPack1 = 1,
    kBuyPack2 = 2,
    kCloseHints = 3,
    kCompleteLevel = 4,
    kCompleteMore = 5,
    kCompleteNext = 6,
};

/// The text colour of the pop-ups' prices, reward and "+ n" flight.
inline constexpr engine::Color4F kPopupTextColour{155 / 255.0f, 24 / 255.0f, 0.0f, 1.0f};

}  // namespace hidden_object

class Hidden_Object : public ScreenLayer, public CoinPanelHost {
public:
    static constexpr int kSlots = 5;
    static constexpr int kObjects = 30;
    static constexpr int kToFind = 10;
    static constexpr int kPacks = 2;

    static engine::RefPtr<engine::Scene> createScene();
    ~Hidden_Object() override;
    bool init() override;

    void generate_random();
    /// The uniform scale that fits `sprite`'s longer side into maxWidth × maxHeight.
    static float rescaleImage(const engine::Sprite* sprite, float maxWidth, float maxHeight);
    void Object_Position();
    void onButtonClick(engine::Ref* sender, engine::ButtonPhase phase);

    // finding objects and completing the sub-level
    void change_panal_item();
    void coin_popup_open();
    void coin_popup_close();
    void Show_Add();
    void Go_To_Next_Scene();
    void Show_Particle(engine::Vec2 point);

    // hints and the purchase pop-up
    void show_hint();
    void Check_hint();
    void hint_popup_open();
    void hint_popup_close() override;
    void hint_plus_and_popup_close();

    /// The back key is the coin panel's.
    void onKeyReleased(int) override {}
    int hostRoom() const override { return 0; }
    void reportState(engine::StateWriter& out) const override;

protected:
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled() override;

private:
    // set-up
    void addPicture();
    void chooseObjectRange();
    void addCoinPanel();
    void addPanel();
    void addPanelSlots();
    void addObjects();
    void addParticles();
    void addHintPopup();
    void addPlusLabel();
    void addCompletePopup();
    engine::Button* addButton(engine::Node& parent, const char* picture, engine::Vec2 at, int tag);
    // finding
    void searchObjects();
    void findObject(int n, int k);
    void liftOverPanel(engine::Sprite* object);
    engine::Vec2 toPictureSpace(engine::Vec2 layerPoint) const;
    void completeSubLevel();
    void tapAtBuyButtonPlaces();
    void tapAtTouchPoint();
    // zoom and move the picture
    void listenForGestures();
    bool onPinch(const engine::PinchStep& step);
    bool onWheel(const engine::WheelStep& step);
    bool canZoom() const;
    void zoomPicture(engine::Vec2 centre, float factor, engine::Vec2 shift);
    void showView();
    bool isOnPanel(engine::Vec2 point) const;
    bool startPictureDrag();
    void dragPicture();
    bool endPictureDrag();
    engine::Rect visibleArea() const;
    void bringObjectToView(const engine::Sprite* object);
    void reportZoom(engine::StateWriter& out) const;
    // hints
    void hintTap();
    void placeHintMark(engine::Node& parent, engine::Vec2 at);
    bool findShowingHintSlot();
    bool slotShowsObject(int k) const;
    void buyHints(int pack);
    void showHintCount();
    // buttons
    void leaveForRoomSelect();
    void openMoreApps();

    Layout layout;
    coin_panal* panel = nullptr;
    /// The level picture, its objects and the marks on them (the hint's
    /// bubbles, the finding shine): one layer below the panel, the counter,
    /// the hint button, the top bar and the pop-ups, so that nothing of the
    /// picture is ever drawn over them.
    engine::Node* picture = nullptr;
    HuntView view;
    /// A press on the zoomed picture: a tap (found at its release) until it
    /// moves 10 units from where it began, then a drag that moves the picture.
    struct PicturePress {
        bool down = false;
        bool dragging = false;
        engine::Vec2 at, last;
    } press;

    engine::Sprite* Transfer_Bg = nullptr;
    engine::Sprite* Bg_Sprite = nullptr;  // also the tap guard
    engine::Sprite* Panel_Sprite = nullptr;
    engine::Sprite* Hint_Text = nullptr;
    engine::Sprite* Hint_Number = nullptr;
    engine::Sprite* Panal_Obj[kSlots + 1] = {};
    engine::Sprite* Use_Obj[kObjects + 1] = {};
    engine::Sprite* Hint_Btn = nullptr;
    engine::Label* Found_Label = nullptr;
    std::int32_t Found_Count = 0;
    std::int32_t First_Obj = 0;
    std::int32_t Last_Obj = 0;
    std::int32_t Sub_Level = 0;
    std::int32_t Found_Slot = 0;
    std::int32_t Found_Obj = 0;
    std::int32_t Hint_Slot = 0;
    engine::Vec2 Panal_Pos[kSlots + 1] = {};
    engine::Vec2 Object_Pos[kObjects + 1] = {};
    std::vector<std::int32_t> random_vec;
    std::int32_t Find_Order[kToFind + 1] = {};
    engine::ParticleSystem* Hint_Particle = nullptr;
    engine::ParticleSystem* Shine_Particle = nullptr;
    engine::ParticleSystem* Full_Screen_Particle = nullptr;
    Popup* Hint_Popup_Layer = nullptr;
    engine::Button* Hint_Black_Btn = nullptr;
    engine::Sprite* Hint_Popup_Sprite = nullptr;
    engine::Button* Buy_Btn[kPacks + 1] = {};
    engine::Button* Hint_Close_Btn = nullptr;
    engine::Label* Buy_Price_Label[kPacks + 1] = {};
    std::int32_t Hint_Price[kPacks + 1] = {};
    std::int32_t Tag_No = 0;
    std::int32_t Hint_Gain[kPacks + 1] = {};
    engine::Label* Plus_Label = nullptr;
    engine::Vec2 Plus_Pos[kPacks + 1] = {};
    Popup* Complete_Layer = nullptr;
    engine::Button* Complete_Black_Btn = nullptr;
    engine::Sprite* Complete_Popup_Sprite = nullptr;
    engine::Button* Complete_Next_Btn = nullptr;
    engine::Button* Complete_More_Btn = nullptr;
    engine::Button* Complete_Level_Btn = nullptr;
    engine::Label* Reward_Label = nullptr;

    /// The pack of the last purchase: the flight of bought hints shows it,
    /// whatever button was released since (Tag_No follows every button).
    int boughtPack = 0;
};
