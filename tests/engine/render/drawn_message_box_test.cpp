// The message box drawn over the game: while it is open the game stands still
// and takes no touch or key; OK (pressed and released on it) and the back key
// close it; a second box waits for the first; it is drawn over the scene.
#include "drawn_message_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/services/message_box.h"
#include "frame.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

class DrawnBoxes : public RenderTest {
protected:
    DrawnBoxes() {
        std::filesystem::copy_file(kLiberation, assets_ / "font.ttf");
        MessageBoxLook look;
        look.fontFile = "font.ttf";
        setMessageBoxLook(look);
        engine_.setDesignResolutionExactFit({1024, 768});

        // The game under the box: a red screen whose layer counts what reaches it.
        scene_ = Scene::create();
        RefPtr<Layer> layer = Layer::create();
        writeSolidPng("red.png", 4, 4, kRed);
        RefPtr<Sprite> red = Sprite::create("red.png");
        red->setPosition({512, 384});
        red->setScale(256, 192);
        layer->addChild(red);
        RefPtr<TouchListener> touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch*) { return ++touchesSeen_, true; };
        engine_.getEventDispatcher().addListenerWithSceneGraphPriority(touches, layer.get());
        RefPtr<KeyListener> keys = KeyListener::create();
        keys->onKeyReleased = [this](int) { ++keysSeen_; };
        engine_.getEventDispatcher().addListenerWithSceneGraphPriority(keys, layer.get());
        layer->schedule([this](float) { ++ticks_; }, 0, "tick");
        scene_->addChild(layer);
        engine_.runWithScene(scene_);
        engine_.step(1.0f / 60);
    }
    ~DrawnBoxes() override { setMessageBoxLook({}); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_.step(1.0f / 60);
    }
    // Design points to the window pixels the platform queues.
    Vec2 view(Vec2 design) const {
        return {design.x * engine_.getScaleX(),
                engine_.getFrameSize().height - design.y * engine_.getScaleY()};
    }
    void touch(TouchPhase phase, Vec2 design) {
        engine_.queueTouch(phase, view(design));
        steps(1);
    }
    Vec2 okCentre() const {
        const Rect ok = box_.getOkBox();
        return {ok.origin.x + ok.size.width / 2, ok.origin.y + ok.size.height / 2};
    }

    RefPtr<Scene> scene_;
    int touchesSeen_ = 0, keysSeen_ = 0, ticks_ = 0;
    DrawnMessageBox box_{engine_};
};

TEST_F(DrawnBoxes, WhileOpenTheGameStandsStillAndTakesNoInput) {
    showMessageBox("Level is Lock", "Lock");
    ASSERT_TRUE(box_.isOpen());
    EXPECT_EQ(box_.getShown().first, "Level is Lock");
    EXPECT_EQ(box_.getShown().second, "Lock");
    const int ticks = ticks_;
    const double time = engine_.getTime();
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    engine_.queueKeyReleased(42);
    steps(30);
    EXPECT_TRUE(box_.isOpen());
    EXPECT_EQ(touchesSeen_, 0);
    EXPECT_EQ(keysSeen_, 0);
    EXPECT_EQ(ticks_, ticks);
    EXPECT_EQ(engine_.getTime(), time);

    touch(TouchPhase::Began, okCentre());
    touch(TouchPhase::Ended, okCentre());
    ASSERT_FALSE(box_.isOpen());
    steps(3);
    EXPECT_EQ(ticks_, ticks + 3) << "the game goes on where it was";
    touch(TouchPhase::Began, {100, 100});
    EXPECT_EQ(touchesSeen_, 1);
}

TEST_F(DrawnBoxes, OkPressedAndReleasedOnItOrTheBackKeyClosesIt) {
    struct Case {
        const char* what;
        bool downOnOk, upOnOk;
        int key;  // released after the touch; 0 = none
        bool closes;
    };
    const Case cases[] = {
        {"a tap on OK", true, true, 0, true},
        {"the back key", false, false, keys::Back, true},
        {"pressed on OK, let go off it", true, false, 0, false},
        {"pressed off OK, let go on it", false, true, 0, false},
        {"another key", false, false, 42, false},
    };
    for (const Case& c : cases) {
        showMessageBox("You Don't have coins", "Sorry");
        const Vec2 off{100, 100};
        touch(TouchPhase::Began, c.downOnOk ? okCentre() : off);
        touch(TouchPhase::Ended, c.upOnOk ? okCentre() : off);
        if (c.key) {
            engine_.queueKeyReleased(c.key);
            steps(1);
        }
        EXPECT_EQ(!box_.isOpen(), c.closes) << c.what;
        if (box_.isOpen()) box_.onKeyReleased(keys::Back);
    }
    EXPECT_EQ(touchesSeen_ + keysSeen_, 0);
}

TEST_F(DrawnBoxes, ASecondBoxWaitsForTheFirst) {
    showMessageBox("Level is Lock", "Lock");
    showMessageBox("Your progress cannot be saved (disk full). The game will try again at your next change.",
                   "Progress not saved");
    EXPECT_EQ(box_.getShown().second, "Lock");
    box_.onKeyReleased(keys::Back);
    ASSERT_TRUE(box_.isOpen());
    EXPECT_EQ(box_.getShown().second, "Progress not saved");
    box_.onKeyReleased(keys::Back);
    EXPECT_FALSE(box_.isOpen());
}

// The screen's corner shows the scene dimmed, the board's centre is not the
// scene; closed, the scene is back as it was.
TEST_F(DrawnBoxes, IsDrawnOverTheSceneAndGoesWithIt) {
    const Size pixels{float(kWidth), float(kHeight)};
    showMessageBox("Level is Lock", "Lock");
    drawFrame(engine_, renderer_, pixels);
    const Rgba corner = readScreen(1, 1);
    EXPECT_NEAR(corner.r, 128, 3);
    EXPECT_EQ(corner.g, 0);
    const Rgba board = readScreen(kWidth / 2, kHeight / 2);
    EXPECT_GT(int(board.g), 30) << "the board (its words or its inside), not the scene";

    box_.onKeyReleased(keys::Back);
    drawFrame(engine_, renderer_, pixels);
    EXPECT_EQ(readScreen(1, 1), kRed);
    EXPECT_EQ(readScreen(kWidth / 2, kHeight / 2), kRed);
}

TEST_F(DrawnBoxes, GoneItGivesTheBoxesBackToTheirLine) {
    {
        DrawnMessageBox inner(engine_);
        showMessageBox("Level is Lock", "Lock");
        EXPECT_TRUE(inner.isOpen());
        EXPECT_TRUE(engine_.isModalOpen());
    }
    EXPECT_FALSE(engine_.isModalOpen());
    EXPECT_TRUE(engine_.getOverlay().getChildren().empty());
}

}  // namespace
}  // namespace engine::test
