/*
 * Drives the engine frame by frame to pin down when scene changes take effect and when dropped
 * scenes are released. A request such as replaceScene or popScene only queues the change; the next
 * step applies it, so the tests step between asking and checking. Expected frame counts come from
 * durations at 60 frames a second: 0.5 s is 30 steps. The release tests build their own Engine and
 * let go of their scene references, so that the stack alone decides how long a scene lives.
 */
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Frame;

// The hook goes in after the base constructor has started its scene, so `changes` begins empty and
// holds only what a test causes.
class SceneStack : public EngineTest {
protected:
    SceneStack() {
        engine.onSceneChanged = [this](Scene* s) { changes.push_back(s); };
    }
    std::vector<Scene*> changes;
};

// Uses its own Engine instead of the fixture, whose constructor has already stepped past the
// moment under test.
TEST(SceneStackStart, TheFirstSceneRunsFromTheNextFrame) {
    Engine engine;
    auto first = Scene::create();
    int changed = 0;
    // Counts only reports that name `first`, so a report with another pointer would leave the
    // count short.
    engine.onSceneChanged = [&](Scene* s) { changed += s == first.get(); };
    engine.runWithScene(first);
    EXPECT_EQ(engine.getRunningScene(), nullptr);
    EXPECT_FALSE(first->isRunning());
    engine.step(Frame);
    EXPECT_EQ(engine.getRunningScene(), first.get());
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(changed, 1);
}

TEST_F(SceneStack, AChangeRequestedInAFrameTakesEffectAtTheStartOfTheNext) {
    // The new screen is built inside a call-back, with its own 0.5 s action; the
    // change waits for the next frame, and that frame already advances the action.
    Node* node = addNode();
    RefPtr<Scene> next;
    Node* incoming = nullptr;
    // A delay of 0.1 s lasts 6 frames, so the call-back runs inside the sixth step and its request
    // must wait for the seventh.
    node->runAction(seq({DelayTime::create(0.1f), CallFunc::create([&] {
                             next = Scene::create();
                             auto n = Node::create();
                             incoming = n.get();
                             next->addChild(n);
                             n->runAction(DelayTime::create(0.5f));
                             engine.replaceScene(next);
                         })}));
    steps(6);
    EXPECT_EQ(engine.getRunningScene(), scene.get()) << "not before the frame ends";
    EXPECT_TRUE(changes.empty());
    steps(1);
    EXPECT_EQ(engine.getRunningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(changes, std::vector<Scene*>{next.get()});
    // The step that switched scenes was the action's first frame, so 29 more complete the 30
    // frames of 0.5 s.
    EXPECT_EQ(stepsUntil([&] { return incoming->getNumberOfRunningActions() == 0; }), 29)
        << "30 frames in all";
}

TEST_F(SceneStack, ACoveredScenePausesAndResumesWhereItWas) {
    // A 1.0 s timer and a 1.0 s move; the scene is covered after 29 frames for 2 s.
    Node* node = addNode();
    int firedAt = 0, step = 0;
    node->scheduleOnce([&](float) { firedAt = step; }, 1.0f, "pending");
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    // `step` goes up after each frame, so during a frame it is that frame's zero-based index;
    // `firedAt` stores that index, and 0 means the timer has not fired.
    auto advance = [&](int n) {
        for (int i = 0; i < n; ++i, ++step) engine.step(Frame);
    };
    advance(29);
    engine.pushScene(Scene::create());
    advance(1);  // the push takes effect first: this frame does not count
    EXPECT_EQ(engine.getSceneCount(), 2u);
    EXPECT_FALSE(node->isRunning());
    advance(120);
    EXPECT_EQ(firedAt, 0) << "a covered scene's timer must not fire";
    // The move covers 60 units in 60 frames, one unit per frame, so x doubles as a count of the
    // frames the node has really run.
    EXPECT_FLOAT_EQ(node->getPosition().x, 29.0f);
    engine.popScene();
    advance(1);  // the pop takes effect and this frame already counts: 30 frames run
    EXPECT_EQ(changes.back(), scene.get());
    EXPECT_TRUE(node->isRunning());
    EXPECT_FLOAT_EQ(node->getPosition().x, 30.0f);
    advance(29);
    EXPECT_EQ(firedAt, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    advance(1);
    // The node ran 29 + 1 + 29 + 1 = 60 frames, while the 121 covered frames in between left both
    // the timer and the move untouched.
    EXPECT_EQ(firedAt, step - 1) << "fired on its 60th running frame";
    EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneStack, AFadeShowsTheOldSceneThenTheNewAndRunsTheNewFromItsStart) {
    auto next = Scene::create();
    auto n = Node::create();
    next->addChild(n);
    n->runAction(DelayTime::create(1.0f));
    engine.replaceScene(next, 1.0f);
    std::vector<Scene*> drawn;
    std::vector<int> overlay;
    // One second is 60 frames: the old scene is drawn while the overlay darkens, the new one while
    // it clears. Index i holds the state after i + 1 steps, so the switch falls around index 29.
    for (int i = 0; i < 60; ++i) {
        engine.step(Frame);
        drawn.push_back(engine.getSceneToDraw());
        overlay.push_back(engine.getFadeOverlayOpacity());
        // The 60th step completes the fade, so the transition flag is checked only up to the one
        // before it.
        if (i < 59) {
            EXPECT_TRUE(engine.isInTransition()) << i;
        }
    }
    EXPECT_EQ(changes, std::vector<Scene*>{next.get()}) << "reported when the fade starts";
    EXPECT_EQ(engine.getRunningScene(), next.get());
    EXPECT_EQ(drawn[0], scene.get());
    EXPECT_EQ(drawn[28], scene.get());
    EXPECT_EQ(drawn[30], next.get());
    // After 15 frames the darkening half is 50% done, and half of 255 rounds to 128.
    EXPECT_EQ(overlay[14], 128);  // half-way to black at a quarter of the fade
    EXPECT_LT(overlay[0], overlay[28]);
    EXPECT_GE(overlay[29], 250);
    EXPECT_GT(overlay[31], overlay[45]);
    EXPECT_FALSE(engine.isInTransition());
    EXPECT_EQ(overlay[59], 0);
    EXPECT_FALSE(scene->isRunning()) << "the old scene leaves when the fade ends";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "the new scene ran through the whole fade";
}

TEST_F(SceneStack, PoppingTheLastSceneAndEndFinishTheRun) {
    EXPECT_FALSE(engine.hasEnded());
    engine.popScene();
    steps(1);
    EXPECT_TRUE(engine.hasEnded());

    // Ending an engine whose run is already over must leave it ended.
    Engine::current().end();
    EXPECT_TRUE(engine.hasEnded());
}

// A plain TEST, since the fixture would already have built an Engine and the first check needs
// none to exist.
TEST(SceneStackEngine, OnlyOneEngineAndItsGeometry) {
    EXPECT_FALSE(Engine::exists());
    Engine engine;
    EXPECT_TRUE(Engine::exists());
    EXPECT_EQ(&Engine::current(), &engine);
    engine.setFrameSize({2048, 1536});
    EXPECT_EQ(engine.getWinSize(), (Size{2048, 1536})) << "before a design size, the frame";
    engine.setDesignResolutionExactFit({1024, 768});
    EXPECT_EQ(engine.getWinSize(), (Size{1024, 768}));
    // 2048 / 1024 and 1536 / 768 both give 2.
    EXPECT_FLOAT_EQ(engine.getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(engine.getScaleY(), 2.0f);
    EXPECT_EQ(Layer::create()->getContentSize(), (Size{1024, 768}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A node that notes when it is destroyed.
class Watched : public Node {
public:
    explicit Watched(bool& gone) : gone_(gone) {}
    ~Watched() override { gone_ = true; }

private:
    // Refers to the test's own flag, which can still be read once the node no longer exists.
    bool& gone_;
};

// What only a dropped scene used can go once the stack has let it go: after a
// replace (at once, or when its fade ends); a push keeps the covered scene.
TEST(SceneRelease, ADroppedSceneIsReportedGoneOnceItIsDestroyed) {
    struct Case {
        const char* name;
        void (*change)(Engine&, const RefPtr<Scene>&);
        // With a fade of 0.5 s the old scene stays for 30 frames; 0 makes the loop below run its
        // full 60 frames without a release.
        int framesUntilReleased;  // 0: never
    };
    const Case cases[] = {
        {"replace", [](Engine& e, const RefPtr<Scene>& s) { e.replaceScene(s); }, 1},
        {"replace with a fade", [](Engine& e, const RefPtr<Scene>& s) { e.replaceScene(s, 0.5f); }, 30},
        {"push", [](Engine& e, const RefPtr<Scene>& s) { e.pushScene(s); }, 0},
    };
    for (const Case& c : cases) {
        Engine engine;
        bool gone = false;
        {
            // The inner block ends this reference, leaving the engine as the scene's owner;
            // otherwise the test itself would keep the watched node alive.
            auto first = Scene::create();
            first->addChild(RefPtr<Node>(new Watched(gone)));
            engine.runWithScene(first);
        }
        engine.step(Frame);
        int released = 0;
        bool goneWhenReleased = false;
        engine.onSceneReleased = [&] {
            ++released;
            // Copies the flag at the moment of the call, which proves that the node was destroyed
            // before the report and not merely by the end of the loop.
            goneWhenReleased = gone;
        };
        c.change(engine, Scene::create());
        int frames = 0;
        while (released == 0 && frames < 60) {
            engine.step(Frame);
            ++frames;
        }
        if (c.framesUntilReleased == 0) {
            EXPECT_EQ(released, 0) << c.name;
            EXPECT_FALSE(gone) << c.name;
        } else {
            EXPECT_EQ(released, 1) << c.name;
            EXPECT_EQ(frames, c.framesUntilReleased) << c.name;
            EXPECT_TRUE(goneWhenReleased) << c.name;
        }
    }
}

// Replacing all scenes lets go of the ones paused below the running one as the
// change takes effect; the running one goes as a replace lets it go.
TEST(SceneRelease, ReplacingAllLetsGoOfTheCoveredScenesAtOnce) {
    for (const float fade : {0.0f, 0.5f}) {
        SCOPED_TRACE(fade);
        Engine engine;
        bool belowGone = false, topGone = false;
        {
            auto below = Scene::create();
            below->addChild(RefPtr<Node>(new Watched(belowGone)));
            engine.runWithScene(below);
            engine.step(Frame);
            auto top = Scene::create();
            top->addChild(RefPtr<Node>(new Watched(topGone)));
            engine.pushScene(top);
            engine.step(Frame);
        }
        int released = 0;
        engine.onSceneReleased = [&] { ++released; };
        auto next = Scene::create();
        engine.replaceAllScenes(next, fade);
        engine.step(Frame);
        EXPECT_TRUE(belowGone);
        // Without a fade both old scenes go in this step and share one report. With a fade only
        // the covered one goes now, and the outgoing scene brings a second report later.
        EXPECT_EQ(topGone, fade == 0.0f) << "a fade keeps the outgoing scene on screen";
        EXPECT_EQ(released, 1);
        EXPECT_EQ(engine.getSceneCount(), 1u);
        EXPECT_EQ(engine.getRunningScene(), next.get());
        EXPECT_TRUE(next->isRunning());
        // Together with the step above this makes 31 frames, enough to finish the 30-frame fade.
        for (int frame = 0; frame < 30; ++frame) engine.step(Frame);
        EXPECT_TRUE(topGone);
        EXPECT_EQ(released, fade == 0.0f ? 1 : 2);
    }
}

TEST_F(SceneStack, APopReportsTheTopSceneGone) {
    // Replaces the fixture's scene, so one scene is left after the pop. The step applies it before
    // the hook is installed, which keeps its release out of the count.
    engine.runWithScene(Scene::create());
    engine.step(Frame);
    engine.pushScene(Scene::create());
    engine.step(Frame);
    int released = 0;
    engine.onSceneReleased = [&] { ++released; };
    engine.popScene();
    engine.step(Frame);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(engine.getSceneCount(), 1u);
}

}  // namespace
}  // namespace engine
