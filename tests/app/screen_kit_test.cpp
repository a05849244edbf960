// The screen kit's pop-up and its one "is it open" test, in process on the
// simulated clock.
#include "app/screen_kit.h"

#include <gtest/gtest.h>

#include "engine_stage.h"

namespace {

constexpr float kFrame = testing_support::kStageFrame;

struct Stage : testing_support::EngineStage {
    int entrySounds() const {
        int n = 0;
        // Matches the start of the recorded call, so whatever follows the file name is ignored;
        // each match adds one to the count.
        for (const auto& call : audio.calls) n += call.what.rfind("play Entry_SFX.mp3", 0) == 0;
        return n;
    }
};

}  // namespace

TEST(ScreenKitPopup, WaitsClosedThenGrowsInAndShrinksAwayInAFifthOfASecondEach) {
    // The second round begins at kParked, so it also shows that open() brings the pop-up back to
    // the origin.
    for (const bool startsParked : {false, true}) {
        Stage stage;
        Popup* popup = Popup::addTo(*stage.scene, 0, {.startsParked = startsParked});
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->isOpen());
        EXPECT_EQ(popup->getScale(), 0.0f);
        EXPECT_EQ(popup->getPosition(), startsParked ? kParked : engine::Vec2{});

        popup->open();
        stage.advance(0.1);
        EXPECT_TRUE(popup->isOpen()) << "open from its first frame";
        EXPECT_EQ(popup->getPosition(), engine::Vec2{});
        // 0.1 s is 6 frames of the 12 that the growth takes, hence half the size.
        EXPECT_NEAR(popup->getScale(), 0.5f, 0.01f);
        EXPECT_EQ(stage.entrySounds(), 1);
        stage.advance(0.1);
        EXPECT_EQ(popup->getScale(), 1.0f);

        popup->close();
        stage.advance(0.1);
        EXPECT_TRUE(popup->isOpen()) << "still shrinking";
        EXPECT_EQ(stage.entrySounds(), 2);
        // The shrinking ends after 12 frames; one frame more lets the closing's last step park the
        // pop-up before the checks.
        stage.advance(0.1 + kFrame);
        EXPECT_FALSE(popup->isOpen());
        EXPECT_EQ(popup->getScale(), 0.0f);
        EXPECT_EQ(popup->getPosition(), kParked);
    }
}

// Opened again while it still shrinks away: the pop-up that stops its running
// actions first ends open; the other one is parked by the closing's last step.
TEST(ScreenKitPopup, StoppingRunningActionsFirstDecidesWhoWinsAReopening) {
    for (const bool stopsFirst : {false, true}) {
        Stage stage;
        Popup* popup = Popup::addTo(*stage.scene, 0, {.stopsRunningFirst = stopsFirst});
        popup->open();
        stage.advance(0.5);
        popup->close();
        stage.advance(0.1);
        // Comes 6 frames into the 12-frame shrink, so the closing still has its parking step
        // ahead. The half second that follows is long enough for both the old and the new actions
        // to end.
        popup->open();
        stage.advance(0.5);
        EXPECT_EQ(popup->isOpen(), stopsFirst) << "stops first: " << stopsFirst;
        EXPECT_EQ(popup->getPosition(), stopsFirst ? engine::Vec2{} : kParked);
    }
}

TEST(ScreenKit, APieceIsShowingWhileItHasASizeAndIsNotParked) {
    Stage stage;
    auto layer = engine::Layer::create();
    engine::Node* piece = layer.get();
    stage.scene->addChild(layer);
    piece->setPosition({910, 600});
    EXPECT_TRUE(isShowing(piece));
    piece->setPosition(kParked);
    EXPECT_FALSE(isShowing(piece));
    // Back on its place first, so that the zero scale alone must make the piece count as not
    // showing.
    piece->setPosition({910, 600});
    piece->setScale(0.0f);
    EXPECT_FALSE(isShowing(piece));
}
