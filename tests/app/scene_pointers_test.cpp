// The global pointers to the running play scene's coin panel and hit tester,
// in process: set while their scene exists, null again once it has gone.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/screens.h"
#include "game_render_stage.h"

namespace {

coin_panal** const kRoomPanel[] = {nullptr,           &Vel_1_Coin_Panal, &Vel_2_Coin_Panal,
                                   &Vel_3_Coin_Panal, &Vel_4_Coin_Panal, &Vel_5_Coin_Panal};
PixelCollision** const kRoomHitTester[] = {nullptr,      &Pix_Living_Room,   &Pix_Kitchen,
                                           &Pix_BedRoom, &Pix_Dressing_Room, &Pix_Study_Room};

class ScenePointers : public testing_support::GameRenderStage {
protected:
    ScenePointers() {
        engine_.runWithScene(engine::Scene::create());
        step(1);
    }
};

}  // namespace

// The outgoing room still runs through the fade; it goes when the fade ends.
TEST_F(ScenePointers, ARoomsPanelAndHitTesterAreClearedWhenTheRoomGoes) {
    for (int k = 1; k <= 5; ++k) {
        engine_.replaceScene(screens::room(k));
        step(1);
        ASSERT_NE(*kRoomPanel[k], nullptr) << "room " << k;
        ASSERT_NE(*kRoomHitTester[k], nullptr) << "room " << k;
        engine_.replaceScene(engine::Scene::create(), 0.5f);
        step(20);
        EXPECT_NE(*kRoomPanel[k], nullptr) << "room " << k << " is still fading out";
        step(20);
        EXPECT_EQ(*kRoomPanel[k], nullptr) << "room " << k;
        EXPECT_EQ(*kRoomHitTester[k], nullptr) << "room " << k;
    }
}

// A room built again while its earlier self fades out keeps its own pointers.
TEST_F(ScenePointers, ARoomBuiltBeforeItsEarlierSelfWentKeepsItsPointers) {
    engine_.replaceScene(screens::room(2));
    step(1);
    const coin_panal* first = Vel_2_Coin_Panal;
    engine_.replaceScene(screens::room(2), 0.5f);
    step(40);
    EXPECT_NE(Vel_2_Coin_Panal, nullptr);
    EXPECT_NE(Vel_2_Coin_Panal, first);
    EXPECT_NE(Pix_Kitchen, nullptr);
}

TEST_F(ScenePointers, TheLevelsPanelIsClearedWhenItPopsBackToTheRoom) {
    engine_.replaceScene(screens::room(1));
    step(1);
    engine_.pushScene(screens::hiddenObject());
    step(1);
    ASSERT_NE(HO_Coin_Panal, nullptr);
    engine_.popScene();
    step(1);
    EXPECT_EQ(HO_Coin_Panal, nullptr);
    EXPECT_NE(Vel_1_Coin_Panal, nullptr) << "the room is still there";
}
