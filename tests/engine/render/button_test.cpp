// Push buttons: which touches they claim, the phases they report and the
// press zoom.

#include "engine/render/button.h"

#include "render_fixture.h"

namespace engine::test {
namespace {

class Buttons : public RenderTest {
protected:
    Buttons() {
        writeSolidPng("btn.png", 20, 10, kRed);
        writeSolidPng("btn_down.png", 20, 10, kBlue);
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        engine_.runWithScene(scene_);
        engine_.step(kDt);
    }
    RefPtr<Button> addButton(const std::string& pressed = "") {
        RefPtr<Button> b = Button::create("btn.png", pressed);
        b->setPosition(32, 32);  // box x 22..42, y 27..37
        b->addTouchEventListener([this](Ref*, ButtonPhase p) { phases_.push_back(p); });
        layer_->addChild(b);
        return b;
    }
    // Design point (x, y) to the window point the platform reports (origin top left).
    void touch(TouchPhase phase, float x, float y, TouchSource source = TouchSource::Pointer) {
        engine_.queueTouch(phase, {x, float(kHeight) - y}, source);
        engine_.step(kDt);
    }
    void tap(float x, float y, TouchSource source) {
        touch(TouchPhase::Began, x, y, source);
        touch(TouchPhase::Ended, x, y, source);
    }
    // A button of 20 × 10 at (x, 32) that writes its name on each release inside.
    RefPtr<Button> addNamedButton(float x, const std::string& name, Node& parent) {
        RefPtr<Button> b = Button::create("btn.png");
        b->setPosition(x, 32);
        b->addTouchEventListener([this, name](Ref*, ButtonPhase p) {
            if (p == ButtonPhase::Ended) released_ += name;
        });
        parent.addChild(b);
        return b;
    }
    std::string released_;
    static constexpr float kDt = 1.0f / 60;
    RefPtr<Scene> scene_;
    RefPtr<Layer> layer_;
    std::vector<ButtonPhase> phases_;
};

TEST_F(Buttons, ReportsEachPhaseOfATouch) {
    using P = ButtonPhase;
    struct Case {
        const char* name;
        Vec2 down, move, up;
        std::vector<P> phases;
    };
    // The box is x 22..42, y 27..37. A move is reported even when it lands outside, and the place
    // of release decides the end: (40, 35) is inside and gives Ended although the last move was at
    // (5, 5). A touch begun at x 10 is never claimed, so moving it onto the button later reports
    // nothing.
    const Case cases[] = {
        {"tap", {30, 30}, {31, 31}, {31, 31}, {P::Began, P::Moved, P::Ended}},
        {"released outside", {30, 30}, {60, 60}, {60, 60}, {P::Began, P::Moved, P::Cancelled}},
        {"dragged out and back", {30, 30}, {5, 5}, {40, 35}, {P::Began, P::Moved, P::Ended}},
        {"begun outside", {10, 30}, {30, 30}, {30, 30}, {}},
    };
    RefPtr<Button> button = addButton();
    engine_.step(kDt);
    for (const Case& c : cases) {
        phases_.clear();
        touch(TouchPhase::Began, c.down.x, c.down.y);
        touch(TouchPhase::Moved, c.move.x, c.move.y);
        touch(TouchPhase::Ended, c.up.x, c.up.y);
        EXPECT_EQ(phases_, c.phases) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(Buttons, GrowsByTheZoomScaleWhileHeld) {
    RefPtr<Button> plain = addButton();
    plain->setZoomScale(0.25f);
    engine_.step(kDt);
    touch(TouchPhase::Began, 32, 32);
    EXPECT_TRUE(plain->isHighlighted());
    // The zoom is added to a scale of 1: 1 + 0.25 = 1.25. It goes on the sprite inside the button,
    // not on the button node.
    EXPECT_FLOAT_EQ(plain->getNormalSprite()->getScale(), 1.25f);
    EXPECT_FLOAT_EQ(plain->getScale(), 1.0f) << "the game's own scale of the button is left alone";
    touch(TouchPhase::Moved, 0, 0);
    EXPECT_FLOAT_EQ(plain->getNormalSprite()->getScale(), 1.0f) << "off the button: not held";
    touch(TouchPhase::Ended, 0, 0);

    // The first touch has ended, so this one starts afresh; with a zoom of 0 the held scale is 1 +
    // 0 = 1.
    plain->setZoomScale(0);
    touch(TouchPhase::Began, 32, 32);
    EXPECT_FLOAT_EQ(plain->getNormalSprite()->getScale(), 1.0f);
    touch(TouchPhase::Ended, 32, 32);
}

TEST_F(Buttons, ShowsThePressedPictureWhileHeld) {
    RefPtr<Button> b = addButton("btn_down.png");
    engine_.step(kDt);
    touch(TouchPhase::Began, 32, 32);
    ASSERT_NE(b->getPressedSprite(), nullptr);
    EXPECT_TRUE(b->getPressedSprite()->isVisible());
    EXPECT_FALSE(b->getNormalSprite()->isVisible());
    EXPECT_FLOAT_EQ(b->getPressedSprite()->getScale(), 1.0f)
        << "the pressed picture shows the press: no zoom";
    touch(TouchPhase::Ended, 32, 32);
    EXPECT_FALSE(b->getPressedSprite()->isVisible());
    EXPECT_TRUE(b->getNormalSprite()->isVisible());
}

TEST_F(Buttons, HiddenOrCollapsedButtonsLetTouchesThrough) {
    struct Case {
        const char* name;
        void (*change)(Layer&, Button&);
    };
    const Case cases[] = {
        {"layer at scale 0", [](Layer& l, Button&) { l.setScale(0); }},
        {"layer hidden", [](Layer& l, Button&) { l.setVisible(false); }},
        {"button hidden", [](Layer&, Button& b) { b.setVisible(false); }},
        {"button disabled", [](Layer&, Button& b) { b.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        // The layer is shared by the cases and an earlier one may have left it hidden or at scale
        // 0, so it is put back first. Changes to the button need no undoing: each case makes a new
        // one.
        layer_->setScale(1);
        layer_->setVisible(true);
        layer_->removeAllChildren();
        RefPtr<Button> b = addButton();
        bool below = false;
        RefPtr<TouchListener> under = TouchListener::create();
        // The assignment yields true, so the listener notes the touch and claims it as well.
        under->onTouchBegan = [&below](Touch*) { return below = true; };
        RefPtr<Node> floor = Node::create();
        // Order -1 puts this node beneath the layer, so its listener comes after the button's in
        // scene graph priority.
        scene_->addChild(floor, -1);
        engine_.getEventDispatcher().addListenerWithSceneGraphPriority(under, floor.get());
        engine_.step(kDt);

        c.change(*layer_, *b);
        phases_.clear();
        touch(TouchPhase::Began, 32, 32);
        touch(TouchPhase::Ended, 32, 32);
        EXPECT_TRUE(phases_.empty()) << c.name;
        EXPECT_TRUE(below) << c.name << ": the touch goes on to the listeners below";
        // The listener holds a reference to this round's `below`, so it must be gone before the
        // round ends.
        engine_.getEventDispatcher().removeListener(under.get());
        floor->removeFromParent();
    }
}

TEST_F(Buttons, AClaimedTouchIsSwallowed) {
    RefPtr<Button> b = addButton();
    bool below = false;
    RefPtr<TouchListener> under = TouchListener::create();
    under->onTouchBegan = [&below](Touch*) { return below = true; };
    RefPtr<Node> floor = Node::create();
    scene_->addChild(floor, -1);
    engine_.getEventDispatcher().addListenerWithSceneGraphPriority(under, floor.get());
    engine_.step(kDt);
    touch(TouchPhase::Began, 32, 32);
    touch(TouchPhase::Ended, 32, 32);
    EXPECT_FALSE(below);
    // A touch off the button does reach the listener, which shows that the silence above came from
    // swallowing and not from a listener that never works.
    touch(TouchPhase::Began, 5, 5);
    touch(TouchPhase::Ended, 5, 5);
    EXPECT_TRUE(below);
}

TEST_F(Buttons, TheBoxFollowsTheButtonsWorldTransform) {
    layer_->setScale(0.5f);  // about the layer's centre (32, 32): the box halves around it
    RefPtr<Button> b = addButton();
    b->setPosition(52, 32);  // world centre 42, box x 37..47, y 29.5..34.5
    engine_.step(kDt);
    // Unscaled, the box would be x 42..62: 38 would miss and 49 would hit. These two points
    // therefore fail if the layer's scale is ignored, while 35 lies just outside the scaled box.
    for (auto [x, inside] : {std::pair{38.0f, true}, {46.0f, true}, {35.0f, false}, {49.0f, false}}) {
        phases_.clear();
        touch(TouchPhase::Began, x, 32);
        touch(TouchPhase::Ended, x, 32);
        EXPECT_EQ(!phases_.empty(), inside) << x;
    }
}

// At 1.25 CSS pixels a unit a finger's smallest target is 35.2 units: the
// 20 × 10 button at (32, 32) answers a finger within x 14.4..49.6, y 14.4..49.6.
TEST_F(Buttons, AFingerBesideASmallButtonReachesItThePointerDoesNot) {
    using S = TouchSource;
    struct Case {
        float cssPerUnit;
        S source;
        Vec2 at;
        bool reached;
    };
    const Case cases[] = {
        {1.25f, S::Finger, {32, 32}, true},
        {1.25f, S::Finger, {46, 32}, true},
        {1.25f, S::Finger, {32, 48}, true},
        {1.25f, S::Finger, {15, 16}, true},
        {1.25f, S::Pointer, {46, 32}, false},
        {1.25f, S::Finger, {52, 32}, false},
        {1.25f, S::Finger, {32, 51}, false},
        {0.0f, S::Finger, {46, 32}, false},       // the platform set no size
        {44 / 15.0f, S::Finger, {32, 39}, true},  // 15 units: only the height (10) grows
        {44 / 15.0f, S::Finger, {32, 40}, false},
        {44 / 15.0f, S::Finger, {43, 32}, false},
    };
    RefPtr<Button> button = addButton();
    engine_.step(kDt);
    for (const Case& c : cases) {
        engine_.setCssPixelsPerDesignUnit(c.cssPerUnit);
        phases_.clear();
        tap(c.at.x, c.at.y, c.source);
        const std::vector<ButtonPhase> reached{ButtonPhase::Began, ButtonPhase::Ended};
        EXPECT_EQ(phases_, c.reached ? reached : std::vector<ButtonPhase>{})
            << c.cssPerUnit << " css/unit at " << c.at.x << " " << c.at.y;
    }
}

TEST_F(Buttons, AFingerBetweenTwoSmallButtonsReachesTheNearer) {
    engine_.setCssPixelsPerDesignUnit(1.25f);
    addNamedButton(20, "A", *layer_);  // box x 10..30
    addNamedButton(48, "B", *layer_);  // box x 38..58
    engine_.step(kDt);
    for (auto [x, expected] : {std::pair{33.0f, "A"}, {36.0f, "B"}, {29.0f, "A"}, {39.0f, "B"}}) {
        released_.clear();
        tap(x, 32, TouchSource::Finger);
        EXPECT_EQ(released_, expected) << x;
    }
}

// A pop-up's backdrop (a button with no call-back over the whole window)
// keeps a finger beside a button behind it from reaching it; a button on the
// pop-up, in front of its backdrop, is reached.
TEST_F(Buttons, ABackdropKeepsAFingerFromTheButtonsBehindIt) {
    engine_.setCssPixelsPerDesignUnit(1.25f);
    addNamedButton(32, "behind", *layer_);
    RefPtr<Layer> popup = Layer::create();
    scene_->addChild(popup, 1);
    RefPtr<Button> backdrop = Button::create("btn.png");
    backdrop->setPosition(32, 32);
    backdrop->setScale(4);
    popup->addChild(backdrop);
    engine_.step(kDt);
    tap(46, 32, TouchSource::Finger);
    EXPECT_EQ(released_, "");
    addNamedButton(32, "on the pop-up", *popup);
    engine_.step(kDt);
    tap(46, 32, TouchSource::Finger);
    EXPECT_EQ(released_, "on the pop-up");
}

}  // namespace
}  // namespace engine::test
