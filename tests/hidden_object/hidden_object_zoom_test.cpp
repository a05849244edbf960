// Looking closer at the hunt's picture through the harness: two fingers zoom
// it from 1× to 2.5× about their midpoint, a drag moves it no further than its
// edges, taps find objects where the zoomed picture shows them, a hint brings
// its object into view, the wheel zooms about the pointer, and the next
// sub-level starts at 1×. The `zoom` line ("factor x y": the picture's point
// at the window's centre) shows only while zoomed.
#include <gtest/gtest.h>

#include <string>

#include "hidden_object_play.h"

using namespace hidden_object_test;

namespace {

std::string zoomOf(const State& state) {
    const auto it = state.find("zoom");
    return it == state.end() ? "" : it->second;
}

std::string at(engine::Vec2 p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// Whether the design point is on the picture the window shows above the panel.
bool inView(engine::Vec2 p) {
    return p.x > 0 && p.x < 1024 && p.y > 160 && p.y < 768;
}

// A listed object of level 1 whose centre no lower-numbered object of the
// sub-level covers (the lower one would take the tap), or 0.
int clearListedObject(const State& state) {
    for (int n : listedObjects(state)) {
        if (n == 0) continue;
        const engine::Vec2 centre = pointOf(state.at("obj" + std::to_string(n)));
        bool covered = false;
        for (int m = 1; m < n; ++m) covered = covered || inObjectBox(1, m, centre);
        if (!covered) return n;
    }
    return 0;
}

}  // namespace

TEST(HiddenObjectZoom, APinchZoomsAboutItsMidpointFromOneToTwoAndAHalf) {
    struct Pinch {
        const char* commands;
        const char* zoom;  // "" for 1×
    };
    const Pinch cases[] = {
        {"pinch 300 500 2", "2.00 406.00 442.00"},  // the point under the fingers stays there
        {"pinch 512 384 4", "2.50 512.00 384.00"},
        {"pinch 512 384 4\npinch 512 384 0.5", "1.25 512.00 384.00"},
        {"pinch 512 384 2\npinch 512 384 0.1", ""},
        {"pinch 512 384 0.5", ""},
        {"pinch 512 384 4\npinch 1000 700 0.5", "1.25 409.60 307.20"},  // held at the picture's corner
    };
    EnteredScene scene;
    for (const Pinch& c : cases) {
        SCOPED_TRACE(c.commands);
        EXPECT_EQ(zoomOf(scene.game.state()), "") << "each case starts at 1×";
        scene.game.run(c.commands);
        EXPECT_EQ(zoomOf(scene.game.state()), c.zoom);
        scene.game.run("pinch 512 384 0.01");
    }
}

TEST(HiddenObjectZoom, OneFingerDragsTheZoomedPictureNoFurtherThanItsEdges) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    game.run("down 500 400\nmove 700 600\nup 700 600");
    EXPECT_EQ(zoomOf(game.state()), "") << "at 1× there is nothing to drag";

    game.run("pinch 512 384 2");
    game.run("down 500 400\nmove 506 400\nmove 500 406\nup 500 400");
    EXPECT_EQ(zoomOf(game.state()), "2.00 512.00 384.00") << "a press moving less than 10 is a tap";
    game.run("down 500 400\nmove 600 350\nup 600 350");
    EXPECT_EQ(zoomOf(game.state()), "2.00 462.00 409.00") << "the picture follows the finger";
    game.run("down 500 400\nmove 5000 -5000\nup 5000 -5000");
    EXPECT_EQ(zoomOf(game.state()), "2.00 256.00 576.00") << "it holds at its left and top edges";
    game.run("down 500 400\nmove -5000 5000\nup -5000 5000");
    EXPECT_EQ(zoomOf(game.state()), "2.00 768.00 192.00") << "and at its right and bottom ones";
}

// Zoomed about the window's centre, a listed object shows elsewhere: a tap
// where it shows now finds it, and it flies to its slot and is parked as at 1×.
TEST(HiddenObjectZoom, ATapFindsAnObjectWhereTheZoomedPictureShowsIt) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    game.run("pinch 512 384 1.5");
    const State zoomed = game.state();
    ASSERT_EQ(zoomOf(zoomed), "1.50 512.00 384.00");
    const int n = clearListedObject(zoomed);
    ASSERT_NE(n, 0);
    const std::string field = "obj" + std::to_string(n);
    const engine::Vec2 before = pointOf(scene.start.at(field)), now = pointOf(zoomed.at(field));
    EXPECT_NEAR(now.x, 512 + (before.x - 512) * 1.5, 0.02);
    EXPECT_NEAR(now.y, 384 + (before.y - 384) * 1.5, 0.02);
    ASSERT_TRUE(inView(now)) << "object " << n << " shows at " << at(now);
    const int slot = slotOf(zoomed, n);

    game.tap(now.x, now.y);
    EXPECT_EQ(game.state().at("found"), "1");
    game.wait(0.5);  // lifted over the panel, it flies from where it showed to its slot
    const engine::Vec2 flying = pointOf(game.state().at(field));
    EXPECT_LT(flying.y, now.y);
    game.wait(0.7);
    const State after = game.state();
    EXPECT_EQ(after.at(field), "10000.00 10000.00 0");
    EXPECT_EQ(slotOf(after, scene.order[5]), slot) << "its slot takes the next object";
}

TEST(HiddenObjectZoom, TheNextSubLevelStartsAtOne) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    game.run("pinch 512 384 2.5");
    ASSERT_NE(zoomOf(game.state()), "");
    game.wait(1.0);  // the top bar's buttons are live
    leaveThroughExitPopup(game);
    enterFromRoomSelect(game);
    game.wait(1.5);
    const State next = game.state();
    EXPECT_EQ(next.at("sublevel"), "2");
    EXPECT_EQ(zoomOf(next), "");
}

// Zoomed into the corner away from the object the hint shows, the hint brings
// the view to it; the mark stands on it. A hint on an object in view moves nothing.
TEST(HiddenObjectZoom, AHintBringsAnObjectOutOfViewIntoView) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const std::string field = "obj" + std::to_string(scene.order[0]);
    const engine::Vec2 place = pointOf(scene.start.at(field));
    const engine::Vec2 away{place.x < 512 ? 1024.0f : 0.0f, place.y < 464 ? 768.0f : 160.0f};
    game.run("pinch " + at(away) + " 2.5");
    ASSERT_FALSE(inView(pointOf(game.state().at(field)))) << "zoomed away from " << at(place);

    game.tap(scene.start.at("hint_btn"));
    const State hinted = game.state();
    EXPECT_EQ(hinted.at("hints"), "9");
    EXPECT_TRUE(inView(pointOf(hinted.at(field)))) << hinted.at(field);
    EXPECT_EQ(hinted.at("hint_mark"), positionOf(hinted.at(field)));

    game.wait(1.05);
    game.tap(scene.start.at("hint_btn"));
    EXPECT_EQ(zoomOf(game.state()), zoomOf(hinted)) << "the object is in view already";
}

TEST(HiddenObjectZoom, TheWheelZoomsAboutThePointer) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const std::string field = "obj" + std::to_string(scene.order[0]);
    const std::string place = positionOf(scene.start.at(field));
    game.run("wheel " + place + " 2");
    const State closer = game.state();
    EXPECT_EQ(zoomOf(closer).substr(0, 4), "1.56") << "two notches of 1.25 each";
    EXPECT_EQ(positionOf(closer.at(field)), place) << "the picture under the pointer stays under it";
    game.run("wheel " + place + " 10");
    EXPECT_EQ(zoomOf(game.state()).substr(0, 4), "2.50");
    game.run("wheel " + place + " -20");
    EXPECT_EQ(zoomOf(game.state()), "");
    EXPECT_EQ(positionOf(game.state().at(field)), place) << "back at 1× the picture is where it was";
}

TEST(HiddenObjectZoom, NeitherFingersNorTheWheelZoomThePictureUnderTheHintPackPopup) {
    EnteredScene scene;
    LiveGame& game = scene.game;
    const std::string hint = scene.start.at("hint_btn");
    for (int i = 0; i < 11; ++i) {  // ten hints, then the pack pop-up
        game.tap(hint);
        game.wait(1.05);
    }
    ASSERT_EQ(game.state().at("hint_popup_open"), "1");
    game.run("pinch 512 384 2\nwheel 512 384 3");
    EXPECT_EQ(zoomOf(game.state()), "");
}
