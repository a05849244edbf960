#include <cstdio>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Frame;

// A layer whose listener writes "<name><phase>" into a shared log: b, m, e.
class LoggingLayer : public Layer {
public:
    // Needs a live Engine, because it registers with the current dispatcher. `claim` is what the
    // began handler returns; only a claimed touch goes on to log m and e.
    static RefPtr<LoggingLayer> create(std::string name, std::string& log, bool claim = true,
                                       bool swallow = false) {
        RefPtr<LoggingLayer> layer(new LoggingLayer);
        layer->init();
        layer->listener = TouchListener::create();
        layer->listener->setSwallowTouches(swallow);
        // The closures capture a plain pointer: the layer owns the listener, so a counted
        // reference back to the layer would form a cycle and neither would be freed.
        auto* raw = layer.get();
        layer->listener->onTouchBegan = [raw, name, &log, claim](Touch* t) {
            // Logged before the claim is returned, so a layer that declines the touch still shows
            // its b.
            log += name + "b ";
            raw->lastTouch = raw->convertToNodeSpace(t->getLocation());
            return claim;
        };
        layer->listener->onTouchMoved = [name, &log](Touch*) { log += name + "m "; };
        layer->listener->onTouchEnded = [name, &log](Touch*) { log += name + "e "; };
        Engine::current().getEventDispatcher().addListenerWithSceneGraphPriority(layer->listener, raw);
        return layer;
    }
    // Reached only after setKeyboardEnabled(true).
    void onKeyReleased(int keyCode) override { keys.push_back(keyCode); }

    RefPtr<TouchListener> listener;
    Vec2 lastTouch;
    std::vector<int> keys;
};

class Events : public EngineTest {
protected:
    // The parent keeps the layer alive; the returned pointer is valid only while something still
    // owns it.
    LoggingLayer* addLayer(Node* parent, std::string name, int z = 0, bool claim = true,
                           bool swallow = false) {
        auto layer = LoggingLayer::create(std::move(name), log, claim, swallow);
        parent->addChild(layer, z);
        return layer.get();
    }
    // Takes two frames, one for each phase, which matters to tests that count frames. `view` is in
    // window pixels, with y running down from the top.
    void tap(Vec2 view = {100, 100}) {
        engine.queueTouch(TouchPhase::Began, view);
        engine.step(Frame);
        engine.queueTouch(TouchPhase::Ended, view);
        engine.step(Frame);
    }
    // Empties the log as it reads it, so the next check sees only later events.
    std::string takeLog() { return std::exchange(log, {}); }

    std::string log;
};

TEST_F(Events, TouchesGoFrontToBackAndStopAtASwallowingClaimer) {
    struct Layout {
        const char* name;
        int localZ;
        float globalZ;
        bool claim, swallow, visible;
        const char* parent;  // null: the scene
    };
    struct Case {
        const char* what;
        std::vector<Layout> layers;
        const char* expected;  // began then ended, by claimers only
    };
    // In "swallowing needs a claim", B declines, so its swallow flag has no effect: A still gets
    // the touch, and B logs b but no e. In the last case C is visible itself but hears nothing,
    // because its parent B is hidden.
    const std::vector<Case> cases = {
        {"later z on top",
         {{"A", 0, 0, true, false, true, nullptr}, {"B", 1, 0, true, false, true, nullptr}},
         "Bb Ab Be Ae "},
        {"arrival breaks z ties",
         {{"A", 0, 0, true, false, true, nullptr}, {"B", 0, 0, true, false, true, nullptr}},
         "Bb Ab Be Ae "},
        {"swallowed by the top",
         {{"A", 0, 0, true, false, true, nullptr}, {"B", 1, 0, true, true, true, nullptr}},
         "Bb Be "},
        {"swallowing needs a claim",
         {{"A", 0, 0, true, false, true, nullptr}, {"B", 1, 0, false, true, true, nullptr}},
         "Bb Ab Ae "},
        {"global z wins over tree order",
         {{"A", 0, 5, true, true, true, nullptr}, {"B", 1, 0, true, false, true, nullptr}},
         "Ab Ae "},
        {"a negative child draws under its parent",
         {{"A", 0, 0, true, false, true, nullptr},
          {"C", -1, 0, true, false, true, "A"},
          {"D", 1, 0, true, false, true, "A"}},
         "Db Ab Cb De Ae Ce "},
        {"invisible parts receive nothing",
         {{"A", 0, 0, true, false, true, nullptr},
          {"B", 1, 0, true, true, false, nullptr},
          {"C", 0, 0, true, false, true, "B"}},
         "Ab Ae "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Node*> made;
        for (const auto& l : c.layers) {
            Node* parent = scene.get();
            // Looks the parent up among the layers already made, so a parent must be listed before
            // its children.
            for (Node* m : made) {
                if (l.parent && m->getName() == l.parent) parent = m;
            }
            Node* layer = addLayer(parent, l.name, l.localZ, l.claim, l.swallow);
            layer->setName(l.name);
            // Set after the listener was registered, so the dispatcher must take the order from
            // the node's state when a touch arrives, not from registration time.
            layer->setGlobalZOrder(l.globalZ);
            layer->setVisible(l.visible);
            made.push_back(layer);
        }
        tap();
        EXPECT_EQ(takeLog(), c.expected);
        // Removes this case's layers so that they cannot answer the next case's tap.
        scene->removeAllChildren();
    }
}

TEST_F(Events, OnlyClaimersReceiveMovedAndEnded) {
    addLayer(scene.get(), "A");
    addLayer(scene.get(), "B", 1, /*claim=*/false);
    // All three phases wait in one frame's queue and must come out in the order they went in.
    engine.queueTouch(TouchPhase::Began, {10, 10});
    engine.queueTouch(TouchPhase::Moved, {20, 10});
    engine.queueTouch(TouchPhase::Ended, {20, 10});
    engine.step(Frame);
    EXPECT_EQ(takeLog(), "Bb Ab Am Ae ");
}

TEST_F(Events, ACoveredSceneHearsNothingUntilItIsOnTopAgain) {
    LoggingLayer* below = addLayer(scene.get(), "A");
    below->setKeyboardEnabled(true);
    auto top = Scene::create();
    addLayer(top.get(), "T");
    engine.pushScene(top);
    steps(1);
    tap();
    engine.queueKeyReleased(keys::Back);
    steps(1);
    EXPECT_EQ(takeLog(), "Tb Te ");
    EXPECT_TRUE(below->keys.empty());
    engine.popScene();
    steps(1);
    tap();
    engine.queueKeyReleased(keys::Back);
    steps(1);
    EXPECT_EQ(takeLog(), "Ab Ae ");
    // Exactly one key: the one released while the scene was covered was dropped, not held back
    // until the scene returned.
    EXPECT_EQ(below->keys, std::vector<int>{keys::Back});
}

TEST_F(Events, TheGlobalSwitchSilencesEveryListenerAndOutlivesAScene) {
    LoggingLayer* layer = addLayer(scene.get(), "A");
    layer->setKeyboardEnabled(true);
    // The switch belongs to the dispatcher and not to a scene, so replacing the scene below does
    // not turn it back on.
    engine.getEventDispatcher().setEnabled(false);
    tap();
    engine.queueKeyReleased(keys::Back);
    steps(1);
    EXPECT_EQ(takeLog(), "");
    EXPECT_TRUE(layer->keys.empty());

    auto next = Scene::create();
    addLayer(next.get(), "N");
    engine.replaceScene(next);
    steps(1);
    tap();
    EXPECT_EQ(takeLog(), "") << "the next screen is silent until someone turns the switch on";
    engine.getEventDispatcher().setEnabled(true);
    tap();
    EXPECT_EQ(takeLog(), "Nb Ne ");
}

TEST_F(Events, InputDuringAFadeIsDroppedAndTheSwitchLeftAlone) {
    auto next = Scene::create();
    addLayer(next.get(), "N");
    engine.replaceScene(next, 0.5f);
    steps(1);
    for (int i = 0; i < 14; ++i) tap();  // the fade lasts 30 frames, the taps 28
    EXPECT_TRUE(engine.isInTransition());
    EXPECT_TRUE(engine.getEventDispatcher().isEnabled());
    EXPECT_EQ(takeLog(), "");
    // The first step and 14 taps of two frames make 29, so this is the 30th frame and ends the
    // fade.
    steps(1);
    EXPECT_FALSE(engine.isInTransition());
    tap();
    EXPECT_EQ(takeLog(), "Nb Ne ");
}

TEST_F(Events, ListenersAddedOrRemovedDuringADispatch) {
    LoggingLayer* a = addLayer(scene.get(), "A");
    LoggingLayer* b = addLayer(scene.get(), "B", 1);
    auto late = TouchListener::create();
    // Claims the touch but has no ended handler, so only "Lb" can appear for it.
    late->onTouchBegan = [this](Touch*) {
        log += "Lb ";
        return true;
    };
    // B, on top, adds a listener and removes A's while the touch is delivered.
    b->listener->onTouchBegan = [&, b](Touch*) {
        log += "Bb ";
        engine.getEventDispatcher().addListenerWithSceneGraphPriority(late, b);
        engine.getEventDispatcher().removeListener(a->listener.get());
        return true;
    };
    tap();
    // The first touch skips both A, removed while still waiting its turn, and the new listener,
    // which joins from the next touch on.
    EXPECT_EQ(takeLog(), "Bb Be ");
    tap();
    EXPECT_EQ(takeLog(), "Bb Lb Be ");
}

TEST_F(Events, AHandlerMayRemoveItsOwnLayer) {
    bool gone = false;
    LoggingLayer* popup = addLayer(scene.get(), "P", 1);
    addLayer(scene.get(), "A");
    popup->listener->onTouchBegan = [&, popup](Touch*) {
        log += "Pb ";
        popup->removeFromParent();
        // Writes through a capture after the layer has left the tree, so the running handler must
        // outlive the removal.
        gone = true;
        return true;
    };
    tap();
    EXPECT_TRUE(gone);
    // P claimed the touch but gets no ended call once its layer is gone, and A behind it is still
    // served.
    EXPECT_EQ(takeLog(), "Pb Ab Ae ");
}

TEST_F(Events, ATouchIsConvertedFromWindowPixelsToTheDesignFrameAndANodesSpace) {
    engine.setFrameSize({2048, 1536});
    engine.setDesignResolutionExactFit({1024, 768});
    const struct {
        Vec2 view, design;
    } points[] = {{{0, 0}, {0, 768}}, {{2048, 1536}, {1024, 0}}, {{1024, 384}, {512, 576}}};
    // The y axis flips: (1024, 384) halves to (512, 192), and 768 - 192 gives 576.
    for (const auto& p : points) EXPECT_EQ(engine.convertToGL(p.view), p.design);

    engine.setFrameSize({1000, 1000});  // exact fit stretches each axis on its own
    // The factors are 1.024 across and 0.768 down, so x = 500 * 1.024 = 512 and y = 768 - 250 *
    // 0.768 = 576.
    const Vec2 stretched = engine.convertToGL({500, 250});
    EXPECT_FLOAT_EQ(stretched.x, 512);
    EXPECT_FLOAT_EQ(stretched.y, 576);

    LoggingLayer* layer = addLayer(scene.get(), "A");
    layer->setPosition(100, 50);
    layer->setScale(0.5f);
    // With the anchor at the corner, scaling leaves the layer's origin at (100, 50), so the local
    // point is (824, 1052).
    layer->setAnchorPoint({0, 0});
    tap({500, 250});
    EXPECT_NEAR(layer->lastTouch.x, (512 - 100) / 0.5f, 1e-3f);
    EXPECT_NEAR(layer->lastTouch.y, (576 - 50) / 0.5f, 1e-3f);
}

TEST_F(Events, KeysReachEnabledLayersOnly) {
    LoggingLayer* on = addLayer(scene.get(), "A");
    LoggingLayer* off = addLayer(scene.get(), "B");
    on->setKeyboardEnabled(true);
    off->setKeyboardEnabled(true);
    // Switching on and then off checks that disabling really withdraws the layer, which a layer
    // never enabled would not show.
    off->setKeyboardEnabled(false);
    engine.queueKeyReleased(keys::Back);
    engine.queueKeyReleased(42);
    steps(1);
    EXPECT_EQ(on->keys, (std::vector<int>{keys::Back, 42}));
    EXPECT_TRUE(off->keys.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two layers, the front one over the back one, each with a gesture listener
// that writes what it hears and takes it or not.
class Gestures : public testing::EngineTest {
protected:
    void listen(const char* name, int z, bool takes) {
        auto layer = Layer::create();
        scene->addChild(layer, z);
        auto listener = GestureListener::create();
        listener->onPinch = [this, name, takes](const PinchStep& s) {
            char text[96];
            std::snprintf(text, sizeof text, "%s pinch %g %g %g %g %g;", name, s.centre.x, s.centre.y,
                          s.shift.x, s.shift.y, s.scale);
            log += text;
            return takes;
        };
        listener->onWheel = [this, name, takes](const WheelStep& s) {
            char text[64];
            std::snprintf(text, sizeof text, "%s wheel %g %g %g;", name, s.location.x, s.location.y, s.steps);
            log += text;
            return takes;
        };
        engine.getEventDispatcher().addListenerWithSceneGraphPriority(listener, layer.get());
    }
    std::string log;
};

// The window is the design frame here (1024 × 768): a view point's y runs down.
TEST_F(Gestures, PinchesAndWheelTurnsGoFrontToBackUntilOneIsTaken) {
    struct Case {
        bool frontTakes;
        const char* expected;
    };
    for (const Case& c : {Case{true, "front pinch 250 668 50 -20 1.5;front wheel 10 758 -2;"},
                          Case{false,
                               "front pinch 250 668 50 -20 1.5;back pinch 250 668 50 -20 1.5;"
                               "front wheel 10 758 -2;back wheel 10 758 -2;"}}) {
        scene->removeAllChildren();
        listen("back", 0, true);
        listen("front", 1, c.frontTakes);
        log.clear();
        engine.queuePinch({250, 100}, {200, 80}, 1.5f);
        engine.queueWheel({10, 10}, -2);
        engine.step(testing::Frame);
        EXPECT_EQ(log, c.expected);
    }
    log.clear();
    engine.getEventDispatcher().setEnabled(false);
    engine.queuePinch({250, 100}, {200, 80}, 1.5f);
    engine.queueWheel({10, 10}, 1);
    engine.step(testing::Frame);
    engine.getEventDispatcher().setEnabled(true);
    EXPECT_EQ(log, "") << "the global switch holds them back as it does touches";
}

TEST(GrowToAtLeast, GrowsEachShortSideAboutTheCentre) {
    struct Case {
        Rect box;
        float least;
        Rect grown;
    };
    const Case cases[] = {
        {{10, 20, 20, 10}, 44, {-2, 3, 44, 44}},
        {{10, 20, 50, 10}, 44, {10, 3, 50, 44}},
        {{10, 20, 50, 60}, 44, {10, 20, 50, 60}},
        {{10, 20, 20, 10}, 0, {10, 20, 20, 10}},
    };
    for (const Case& c : cases) {
        const Rect grown = growToAtLeast(c.box, c.least);
        EXPECT_EQ(grown.origin, c.grown.origin);
        EXPECT_EQ(grown.size.width, c.grown.size.width);
        EXPECT_EQ(grown.size.height, c.grown.size.height);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two 20 × 10 boxes side by side (x 10..30 and 38..58, y 27..37), then one
// large box; a finger's reach of 30 units.
TEST(PickTarget, AFingerBesideSmallBoxesMeetsTheNearestThePointerOnlyABoxItIsIn) {
    const std::vector<Rect> boxes = {{10, 27, 20, 10}, {38, 27, 20, 10}, {100, 0, 60, 60}};
    using S = TouchSource;
    struct Case {
        Vec2 at;
        S source;
        int picked;
    };
    const Case cases[] = {
        {{20, 32}, S::Pointer, 0}, {{20, 32}, S::Finger, 0},  {{33, 32}, S::Pointer, -1},
        {{33, 32}, S::Finger, 0},  {{36, 32}, S::Finger, 1},  {{20, 45}, S::Finger, 0},
        {{20, 48}, S::Finger, -1}, {{95, 30}, S::Finger, -1},  // a large box is never widened
        {{61, 32}, S::Finger, 1},  {{110, 30}, S::Finger, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickTarget(boxes, c.at, c.source, 30), c.picked) << c.at.x << " " << c.at.y;
    EXPECT_EQ(pickTarget(boxes, {33, 32}, S::Finger, 0), -1) << "no reach set: exact boxes only";
}

}  // namespace
}  // namespace engine
