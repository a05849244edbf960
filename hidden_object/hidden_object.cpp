// The hidden-object scene's set-up: the level it plays, the order of its
// objects, the picture, the panel, the thirty objects, the particles and the
// reward pop-up; the buttons' dispatch and what the harness sees of the scene.
// The find loop is in hidden_object_finding.cpp, hints in hidden_object_hints.cpp.
#include "hidden_object/hidden_object.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/banner_fit.h"
#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screen_animations.h"
#include "app/screens.h"
#include "bridges/sound_action.h"
#include "bridges/vistaplex.h"
#include "coins/coin_panal.h"
#include "engine/core/actions.h"
#include "engine/core/clock.h"
#include "engine/core/random_draws.h"
#include "engine/platform/state_writer.h"
#include "engine/services/log.h"
#include "hidden_object/object_order.h"
#include "hidden_object/slot_fit.h"
#include "placement_table.h"

using engine::RefPtr;
using namespace hidden_object;

namespace {

// Where the five panel slots stand (index 0 unused).
constexpr DesignPoint kSlotAt[] = {
    {}, {151.44, 48}, {298.37, 51.6}, {445.3, 51.6}, {592.23, 49.2}, {745.46, 49.2}};

// The reward pop-up's buttons, left to right, in the order they are added.
struct RewardButton {
    const char* picture;
    double x;
    ButtonTag tag;
    engine::Button* Hidden_Object::*member;
};

constexpr double kRewardButtonY = 206;
constexpr float kSlotMaxWidth = 100, kSlotMaxHeight = 85;
constexpr float kButtonGuard = 1.0f;  // the tap guard after Close, Level, More and Next
// Where a node's anchor stands in the design frame (particles have no size).
std::string placeOf(const engine::Node* node) {
    return engine::StateWriter::formatPosition(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace

RefPtr<engine::Scene> Hidden_Object::createScene() {
    return createScreenScene<Hidden_Object>();
}

// The level's coin panel goes with it.
Hidden_Object::~Hidden_Object() {
    if (HO_Coin_Panal == panel) HO_Coin_Panal = nullptr;
}

bool Hidden_Object::init() {
    if (!Layer::init()) return false;
    layout = Layout::current();
    Game_Progress.enterNextHiddenLevel(progressStore());
    addCoinPanel();
    Hint_Slot = 1;
    Sub_Level = SubLevel_No;
    chooseObjectRange();
    generate_random();
    Transfer_Bg = addBackground(*this, layout, "Transfer_Bg.png");
    Transfer_Bg->setVisible(false);
    addPicture();
    Bg_Sprite = addBackground(*picture, layout, numberedPicture("HO_bg_%d.png", which_hidden_level));
    addPanel();
    addPanelSlots();
    Object_Position();
    addObjects();
    addParticles();
    addHintPopup();
    addPlusLabel();
    addCompletePopup();
    listenForSingleTouch();
    listenForGestures();
    callOnceAfter(1.5f, &ScreenLayer::Touch_Enable, "Touch_Enable");
    viewScale(this);
    return true;
}

// --- the level and its objects ---------------------------------------------------------

// Sub-level 1 finds objects 1–10, sub-level 2 objects 11–20, any other 21–30.
void Hidden_Object::chooseObjectRange() {
    const int block = Sub_Level == 1 ? 0 : Sub_Level == 2 ? 1 : 2;
    First_Obj = block * kToFind + 1;
    Last_Obj = First_Obj + kToFind - 1;
}

void Hidden_Object::generate_random() {
    std::srand(static_cast<unsigned>(engine::currentTime()));
    for (int n = First_Obj; n <= Last_Obj; ++n) random_vec.push_back(n);
    engine::shuffleRange(random_vec.begin(), random_vec.end(), objectOrderTwister());
    shuffleWithRand(random_vec);
    for (int k = 1; k <= kToFind; ++k) Find_Order[k] = random_vec[k - 1];
}

float Hidden_Object::rescaleImage(const engine::Sprite* sprite, float maxWidth, float maxHeight) {
    return longerSideScale(sprite->getContentSize(), maxWidth, maxHeight);
}

void Hidden_Object::Object_Position() {
    if (!hasObjectPosition(which_hidden_level, 1)) return;
    for (int n = 1; n <= kObjects; ++n) {
        const ObjectPlace place = getObjectPosition(which_hidden_level, n);
        Object_Pos[n] = layout.place(place.x, place.y);
    }
}

// --- set-up pieces -------------------------------------------------------------------------

// Added before the panel, so everything after it draws above the picture.
void Hidden_Object::addPicture() {
    view.setWindow({layout.W, layout.H});
    auto node = engine::Node::create();
    addChild(node);
    picture = node.get();
}

void Hidden_Object::addCoinPanel() {
    auto coins = coin_panal::create();
    addChild(coins, 100);
    panel = HO_Coin_Panal = coins.get();
}

// The panel spans the design width and 160 high, so its own coordinates (the
// hint text, the hint count and the counter) are the scene's.
void Hidden_Object::addPanel() {
    Panel_Sprite = addSprite(*this, "HO_panel.png", {layout.W * 0.5f, layout.y(80)}, layout.scale());
    Hint_Btn = addSprite(*this, "HO_Hint_Button.png", layout.place(953.69, 62.4));
    Hint_Btn->setVisible(false);  // only the hint button's hit area
    Hint_Text = addSprite(*Panel_Sprite, "HO_HintText.png", {961.8f, 82.0f});
    Hint_Number = addSprite(*Panel_Sprite, "HO_Hint_Number_0.png", {961.8f, 28.0f}, layout.scale());
    showHintCount();
    Found_Label = addLabel(*Panel_Sprite, "0/10", 35.0f, {493.97f, 134.9f}, {1.0f, 1.0f, 1.0f, 1.0f});
}

// The first five of the order pop in at 0.2, 0.4 … 1.0 s, each fitted into its
// slot once; later objects in the same slot keep that scale. Each slot is made
// from its level's own picture at once (not from level 1's first, which would
// load level 1's panel pictures into every level).
void Hidden_Object::addPanelSlots() {
    for (int k = 1; k <= kSlots; ++k) Panal_Pos[k] = layout.place(kSlotAt[k]);
    for (int k = 1; k <= kSlots; ++k) {
        engine::Sprite* slot =
            addSprite(*this, numberedPicture("HO_Panal_Obj_%d_%d.png", which_hidden_level, Find_Order[k]),
                      Panal_Pos[k], {0.0f, 0.0f});
        slot->setTag(Find_Order[k]);
        slot->runAction(engine::seq({
            engine::DelayTime::create(static_cast<float>(0.2 * k)),
            engine::spawn({engine::ScaleTo::create(0.2f, rescaleImage(slot, kSlotMaxWidth, kSlotMaxHeight)),
                           SoundAction::create("Entry_SFX.mp3", 0.5f)}),
        }));
        Panal_Obj[k] = slot;
    }
}

// All thirty stand in the picture; the twenty of the other sub-levels are clutter.
void Hidden_Object::addObjects() {
    for (int n = 1; n <= kObjects; ++n) {
        Use_Obj[n] = addSprite(*picture, numberedPicture("HO_Use_Obj_%d_%d.png", which_hidden_level, n),
                               Object_Pos[n], layout.scale());
        Use_Obj[n]->setTag(n);
    }
}

// The hint mark emits, far away, until a hint brings it to an object. It and
// the finding shine belong to the picture; the celebration is over everything.
void Hidden_Object::addParticles() {
    Hint_Particle =
        ::addParticles(*picture, layout, "HO_hintparticle.plist", kParkedFar, 40, Emission::Running);
    Shine_Particle =
        ::addParticles(*picture, layout, "HO_ToolSuccessShine.plist", kParkedFar, 40, Emission::Stopped);
    Full_Screen_Particle =
        ::addParticles(*this, layout, "HO_Full_Screen_1.plist", {512, 384}, 40, Emission::Stopped);
}

engine::Button* Hidden_Object::addButton(engine::Node& parent, const char* picture, engine::Vec2 place,
                                         int tag) {
    engine::Button* button =
        ::addButton(parent, picture, place, layout.scale(),
                    [this](engine::Ref* sender, engine::ButtonPhase phase) { onButtonClick(sender, phase); });
    button->setTag(tag);
    return button;
}

void Hidden_Object::addCompletePopup() {
    static constexpr RewardButton kButtons[] = {
        {"HO_Level_button.png", 369, kCompleteLevel, &Hidden_Object::Complete_Level_Btn},
        {"HO_More_button.png", 512, kCompleteMore, &Hidden_Object::Complete_More_Btn},
        {"HO_Nxt_button.png", 660, kCompleteNext, &Hidden_Object::Complete_Next_Btn},
    };
    Complete_Layer = Popup::addTo(*this, 200, {});
    Complete_Black_Btn = addBackdrop(*Complete_Layer, layout);
    Complete_Popup_Sprite = addBackground(*Complete_Layer, layout, "HO_Complete_popup.png");
    Reward_Label = addLabel(*Complete_Layer, "", 50.0f, layout.place(448.9, 302.4), kPopupTextColour);
    for (const RewardButton& b : kButtons)
        this->*b.member = addButton(*Complete_Layer, b.picture, layout.place(b.x, kRewardButtonY), b.tag);
}

// --- the push buttons ----------------------------------------------------------------------

// Every button counts on release only, and not while the tap guard is busy.
// The buy buttons leave the guard free; the others occupy it for 1.0 s.
void Hidden_Object::onButtonClick(engine::Ref* sender, engine::ButtonPhase phase) {
    if (phase != engine::ButtonPhase::Ended) return;
    Tag_No = static_cast<engine::Node*>(sender)->getTag();
    engine::log("Tag_No %d", Tag_No);
    if (!isGuardFree(Bg_Sprite)) return;
    if (Tag_No == kBuyPack1 || Tag_No == kBuyPack2) {
        buyHints(Tag_No);
        return;
    }
    void (Hidden_Object::*action)() = nullptr;
    switch (Tag_No) {
        case kCloseHints:
            action = &Hidden_Object::hint_popup_close;
            break;
        case kCompleteLevel:
            action = &Hidden_Object::leaveForRoomSelect;
            break;
        case kCompleteMore:
            action = &Hidden_Object::openMoreApps;
            break;
        case kCompleteNext:
            action = &Hidden_Object::Go_To_Next_Scene;
            break;
        default:
            return;
    }
    playEffect("tapbutton.mp3");
    occupyGuard(Bg_Sprite, kButtonGuard);
    (this->*action)();
}

// The room that pushed this scene goes with it, landing any coins it still had in flight.
void Hidden_Object::leaveForRoomSelect() {
    engine::Engine::current().replaceAllScenes(screens::roomSelect(), 1.1f);
}

void Hidden_Object::openMoreApps() {
    Vistaplex::showMoreApps();
}

// --- harness state ---------------------------------------------------------------------------

// Beyond the fields every script relies on, what the counters and the flight
// show: the counter's text, the hint count's picture, where the hint burst
// stands, and the "+ n" label ("x y visible text").
void Hidden_Object::reportState(engine::StateWriter& out) const {
    out.field("level", which_hidden_level);
    out.field("sublevel", Sub_Level);
    out.field("found", Found_Count);
    for (int k = 1; k <= kSlots; ++k)
        out.field("slot" + std::to_string(k), slotShowsObject(k) ? Panal_Obj[k]->getTag() : 0);
    for (int n = First_Obj; n <= Last_Obj; ++n)
        out.field("obj" + std::to_string(n),
                  positionText(Use_Obj[n]) + (Use_Obj[n]->isVisible() ? " 1" : " 0"));
    positionField(out, "hint_btn", Hint_Btn);
    for (int t = 1; t <= kPacks; ++t) positionField(out, "buy" + std::to_string(t), Buy_Btn[t]);
    positionField(out, "hint_close", Hint_Close_Btn);
    positionField(out, "complete_level", Complete_Level_Btn);
    positionField(out, "complete_more", Complete_More_Btn);
    positionField(out, "complete_next", Complete_Next_Btn);
    out.field("hint_popup_open", Hint_Popup_Layer->isOpen());
    out.field("complete_open", Complete_Layer->isOpen());
    out.field("found_text", Found_Label->getString());
    out.field("hint_picture", Hint_Number->getFileName());
    out.field("hint_mark", placeOf(Hint_Particle));
    out.field("plus_label",
              placeOf(Plus_Label) + (Plus_Label->isVisible() ? " 1 " : " 0 ") + Plus_Label->getString());
    out.field("reward_text", Reward_Label->getString());
    reportZoom(out);
    panel->reportState(out);
}
