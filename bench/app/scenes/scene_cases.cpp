#include "scene_cases.h"

#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screens.h"
#include "engine/services/settings_store.h"

namespace bench {

namespace {

constexpr int kTouchesOnFrames = 130;  // play screens take touches 1.5 s after they appear

void runScreen(BenchWorld& world, const engine::RefPtr<engine::Scene>& scene) {
    world.engine().runWithScene(scene);
    world.step(1);
}

// --- room select, during its entrance: the heading bounces in, the buttons pop in

void prepareRoomSelect() {
    Open_Level_No = 3;
    for (int room = 1; room <= 5; ++room) Item_Open_Level[room] = room <= 2 ? 10 : room == 3 ? 4 : 0;
}

bool enterRoomSelect(BenchWorld& world, std::string&) {
    prepareRoomSelect();
    runScreen(world, screens::roomSelect());
    return true;
}

void renewRoomSelect(BenchWorld& world) {
    prepareRoomSelect();
    world.engine().replaceScene(screens::roomSelect());
    world.step(1);
}

// --- the living room with all ten items shown and the reveal running

bool enterFullRoom(BenchWorld& world, std::string& why) {
    engine::SettingsStore& store = world.services().store;
    Coin_Ledger.reset(500);
    Open_Level_No = 2;
    Item_Open_Level[1] = 10;
    for (int item = 1; item <= 10; ++item) store.setIntegerForKey(itemApplyKey(1, item), 1 + item % 3);
    runScreen(world, screens::room(1));
    world.step(kTouchesOnFrames);
    // A tap on an item opens the panel for it (the pixel test picks the item drawn there).
    for (int item = 10; item >= 1 && world.state()["panel_open"] != "1"; --item) {
        world.tap(world.positionOf("item" + std::to_string(item)));
        world.step(70);
    }
    if (world.state()["panel_open"] != "1") {
        why = "no item of the living room took the tap";
        return false;
    }
    world.tap(world.positionOf("variant1"));
    world.step(20);
    return true;
}

// Another look for the same item: the reveal's emitters and shine start again.
void renewFullRoom(BenchWorld& world) {
    static int look = 1;
    look = look % 3 + 1;
    world.tap(world.positionOf("variant" + std::to_string(look)));
}

// --- the coin panel's not-enough-coins pop-up open over a room

bool enterCoinPopup(BenchWorld& world, std::string& why) {
    Coin_Ledger.reset(0);
    Open_Level_No = 1;
    Item_Open_Level[1] = 0;
    runScreen(world, screens::room(1));
    world.step(kTouchesOnFrames);
    world.tap(world.positionOf("thumb1"));  // too few coins for the first item
    world.step(40);
    if (world.state()["popup_open"] != "1") {
        why = "the coin pop-up did not open";
        return false;
    }
    return true;
}

// --- the hidden-object level: 30 objects, panel, counter, particles and a pop-up

bool enterHiddenObject(BenchWorld& world, std::string& why) {
    if (!enterCoinPopup(world, why)) return false;
    world.tap(world.positionOf("popup_play"));
    world.step(kTouchesOnFrames);
    if (!world.state().count("hint_btn")) {
        why = "the pop-up's Play opened no hidden-object level";
        return false;
    }
    // The last hint: its object pulses under the hint burst; then, with none
    // left, the hint button opens the purchase pop-up over the scene.
    total_hint = 1;
    world.tap(world.positionOf("hint_btn"));
    world.step(70);
    world.tap(world.positionOf("hint_btn"));
    world.step(20);
    if (world.state()["hint_popup_open"] != "1") {
        why = "the hint purchase pop-up did not open";
        return false;
    }
    return true;
}

}  // namespace

const std::vector<SceneCase>& sceneCases() {
    static const std::vector<SceneCase> cases = {
        {"room select (entrance)", enterRoomSelect, 150, renewRoomSelect},
        {"room, ten items + reveal", enterFullRoom, 120, renewFullRoom},
        {"room + coin pop-up", enterCoinPopup, 0, nullptr},
        {"hidden-object level", enterHiddenObject, 0, nullptr},
    };
    return cases;
}

}  // namespace bench
