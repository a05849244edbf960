/*
 * Checks the engine's timed actions on nodes stepped at 60 frames a second, in frames and not in
 * seconds. Tables of cases drive the first and the nested tests: a case builds its action, the
 * test runs it on a fresh node, compares a value read from the node with the expected one, and
 * checks the frame in which the action ends. The composition tests use actions that do their work
 * in their start and stop hooks and write to a counter or log owned by the test, which must
 * outlive them. The last tests cover refused arguments, endless actions and a call-back that
 * destroys the node it runs on.
 */
#include "engine/core/actions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/easing.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Steps an action of duration d takes at 60 frames a second, counted from the
// frame after the one that started it.
int framesFor(double d) {
    // The tiny subtraction keeps a product that rounding left just above a whole number from
    // costing an extra frame. 0.26 s gives 15.6 and so 16 frames, 0.5 s gives exactly 30. A
    // zero-length action still takes one step, as it does its work in the first one.
    return d <= 0.0 ? 1 : static_cast<int>(std::ceil(d * 60.0 - 1e-6));
}

// Steps count from the start of the action, not from the previous probe, so the probes of one case
// must be in rising order.
struct Probe {
    int step;
    float expected;
};

// The test calls setUp, then make, then runs the result, so actions that work from the node's
// present state, such as MoveBy or FadeTo, find the prepared values.
struct TimingCase {
    std::string name;
    std::function<void(Node&)> setUp;  // the target's state before the action starts
    std::function<RefPtr<Action>()> make;
    // Kept as a double beside the float given to the action, so that the expected frame count does
    // not take over the float's rounding.
    double duration;
    std::function<float(const Node&)> read;
    std::vector<Probe> probes;  // the last one is at the action's end
};

float posX(const Node& n) {
    return n.getPosition().x;
}
float posY(const Node& n) {
    return n.getPosition().y;
}
// Fades are expected at whole levels: half of a fade-in reads 128 rather than 127.5, and a quarter
// of a fade-out 191 rather than 191.25. Either fraction would fall outside the tolerance.
float opacity(const Node& n) {
    return n.getOpacity();
}

std::vector<TimingCase> timingCases() {
    const auto none = [](Node&) {};
    const auto easedMove = [](Easing e, float period = 0.3f) {
        // Captures by copy, because the returned maker is called long after this helper's
        // arguments are gone.
        return [=] { return RefPtr<Action>(ease(MoveTo::create(0.5f, {100, 0}), e, period)); };
    };
    return {
        {"MoveTo",
         none,
         [] {
             return RefPtr<Action>(MoveTo::create(0.5f, {100, 40}));
         },
         0.5,
         posX,
         {{15, 50}, {30, 100}}},
        {"MoveBy",
         [](Node& n) { n.setPosition(10, 0); },
         [] {
             // 0.26 s ends between frames 15 and 16. Frame 8 is still plain proportion, 8/15.6 of
             // 60 added to the starting 10, while frame 16 must stop at 70 and not run past it.
             return RefPtr<Action>(MoveBy::create(0.26f, {60, 0}));
         },
         0.26,
         posX,
         {{8, 10 + 60 * (8 / 60.0f / 0.26f)}, {16, 70}}},
        {"ScaleToUniform",
         none,
         [] { return RefPtr<Action>(ScaleTo::create(1.0f, 2.0f)); },
         1.0,
         [](const Node& n) { return n.getScaleY(); },
         {{30, 1.5f}, {60, 2.0f}}},
        {"ScaleToPerAxisX",
         none,
         [] { return RefPtr<Action>(ScaleTo::create(0.5f, 3.0f, 0.5f)); },
         0.5,
         [](const Node& n) { return n.getScaleX(); },
         {{15, 2.0f}, {30, 3.0f}}},
        {"ScaleToPerAxisY",
         none,
         [] { return RefPtr<Action>(ScaleTo::create(0.5f, 3.0f, 0.5f)); },
         0.5,
         [](const Node& n) { return n.getScaleY(); },
         {{15, 0.75f}, {30, 0.5f}}},
        {"FadeIn",
         [](Node& n) { n.setOpacity(0); },
         [] { return RefPtr<Action>(makeFadeIn(0.5f)); },
         0.5,
         opacity,
         {{15, 128}, {30, 255}}},
        {"FadeOut",
         none,
         [] { return RefPtr<Action>(makeFadeOut(1.0f)); },
         1.0,
         opacity,
         {{15, 191}, {60, 0}}},
        {"FadeTo",
         [](Node& n) { n.setOpacity(200); },
         [] { return RefPtr<Action>(FadeTo::create(0.3f, 100)); },
         0.3,
         opacity,
         {{9, 150}, {18, 100}}},
        {"JumpByHeight",
         none,
         [] {
             // Three arcs in 60 frames take 20 frames each. Frame 10 is the top of the first and
             // frame 20 its landing; frame 25 is a quarter into the second, where a parabola of
             // height 5 stands at 4 * 5 * 0.25 * 0.75 = 3.75.
             return RefPtr<Action>(JumpBy::create(1.0f, {30, 0}, 5, 3));
         },
         1.0,
         posY,
         {{10, 5}, {20, 0}, {25, 3.75f}, {30, 5}, {60, 0}}},
        {"JumpByDistance",
         none,
         [] {
             // Along x the jump is a steady move, so the arcs must leave no trace here: half the
             // time gives half of 30.
             return RefPtr<Action>(JumpBy::create(1.0f, {30, 12}, 5, 3));
         },
         1.0,
         posX,
         {{30, 15}, {60, 30}}},
        {"DelayTime", none, [] { return RefPtr<Action>(DelayTime::create(1.5f)); }, 1.5, posX, {{90, 0}}},
        {"Show",
         [](Node& n) { n.setVisible(false); },
         [] { return RefPtr<Action>(Show::create()); },
         0,
         [](const Node& n) { return n.isVisible() ? 1.0f : 0.0f; },
         {{1, 1}}},
        {"Hide",
         none,
         [] { return RefPtr<Action>(Hide::create()); },
         0,
         [](const Node& n) { return n.isVisible() ? 1.0f : 0.0f; },
         {{1, 0}}},
        {"Place",
         none,
         [] {
             return RefPtr<Action>(Place::create({7, 8}));
         },
         0,
         posY,
         {{1, 8}}},
        {"EaseBackOut", none, easedMove(Easing::BackOut), 0.5, posX, {{15, 108.76975f}, {30, 100}}},
        {"EaseBackInOut",
         none,
         easedMove(Easing::BackInOut),
         0.5,
         posX,
         {{8, -9.637325f}, {15, 50}, {30, 100}}},
        {"EaseBounceIn", none, easedMove(Easing::BounceIn), 0.5, posX, {{15, 23.4375f}, {30, 100}}},
        {"EaseElasticInOut",
         none,
         easedMove(Easing::ElasticInOut),
         0.5,
         posX,
         {{6, 0.78125f}, {15, 50}, {24, 99.21875f}, {30, 100}}},
        {"SequenceDelayThenMove",
         none,
         [] {
             // The delay fills frames 1 to 12 and the move the next 18, so frame 21 is nine frames
             // into the move, at half its distance.
             return RefPtr<Action>(seq({DelayTime::create(0.2f), MoveBy::create(0.3f, {100, 0})}));
         },
         0.5,
         posX,
         {{12, 0}, {21, 50}, {30, 100}}},
        {"SequenceInstantAtItsTime",
         none,
         [] {
             // The instant step must take effect in frame 30, where the delay before it ends, and
             // must neither wait for frame 31 nor add to the one-second total.
             return RefPtr<Action>(
                 seq({DelayTime::create(0.5f), Place::create({1, 1}), DelayTime::create(0.5f)}));
         },
         1.0,
         posX,
         {{29, 0}, {30, 1}, {60, 1}}},
        {"SpawnLastsAsLongAsItsLongest",
         none,
         [] {
             // The fade ends at half time. The move must still get its full 30 frames, which shows
             // that the longest member sets the length.
             return RefPtr<Action>(spawn({MoveBy::create(0.5f, {60, 0}), makeFadeOut(0.25f)}));
         },
         0.5,
         posX,
         {{15, 30}, {30, 60}}},
        {"RepeatThreeMoves",
         none,
         [] {
             // A run is 15 frames and starts from where the last one left the node: frame 18 is
             // one finished run, 10, plus 3/15 of the next, 2.
             return RefPtr<Action>(Repeat::create(MoveBy::create(0.25f, {10, 0}), 3));
         },
         0.75,
         posX,
         {{15, 10}, {18, 12}, {45, 30}}},
    };
}

class ActionTiming : public EngineTest {};

// Walks through each case's probes on a single node, then checks that no action is left on it once
// the duration has passed.
TEST_F(ActionTiming, EachActionReachesItsValuesOnTheFrameAndEndsAfterItsDuration) {
    for (const auto& c : timingCases()) {
        SCOPED_TRACE(c.name);
        steps(7);  // start mid-run: the rule holds from any frame
        Node* node = addNode();
        c.setUp(*node);
        node->runAction(c.make());
        int step = 0;
        for (const Probe& p : c.probes) {
            // Probe steps are absolute, so only the difference from the last probe is run.
            steps(p.step - step);
            step = p.step;
            // The tolerance is a thousandth of the expected value, but at least 0.001. An expected
            // 100 allows 0.1, and an expected 0 still allows a little rounding.
            EXPECT_NEAR(c.read(*node), p.expected, 1e-3f * std::max(1.0f, std::fabs(p.expected)))
                << "at step " << p.step;
        }
        const int last = framesFor(c.duration);
        if (step < last - 1) steps(last - 1 - step), step = last - 1;
        if (step == last - 1) {
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "done a frame early";
            steps(1);
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running after " << last << " steps";
        node->removeFromParent();
    }
}

TEST_F(ActionTiming, StepCountsFollowTheFrameRule) {
    // 0.5 s is 30 frames exactly; 0.26 s needs a 16th frame to reach its end.
    const std::vector<std::pair<float, int>> cases = {{0.5f, 30}, {0.26f, 16},  {1.0f, 60},  {1.5f, 90},
                                                      {0.0f, 1},  {2.48f, 149}, {3.35f, 201}};
    // The frame counts are written out rather than taken from framesFor, so a mistake in that
    // helper cannot hide here. 2.48 s is 148.8 frames and needs 149; the zero-length delay still
    // counts as running until its first step.
    for (auto [d, frames] : cases) {
        SCOPED_TRACE(d);
        Node* node = addNode();
        node->runAction(DelayTime::create(d));
        EXPECT_EQ(stepsUntil([&] { return node->getNumberOfRunningActions() == 0; }), frames);
    }
}

// The outer delay ends in frame 15 and its call-back starts a half-second delay on the same node.
// That one must not be charged for the frame it was born in: it ends in frame 45, where counting
// frame 15 would give 44.
TEST_F(ActionTiming, AnActionCreatedInACallBackCountsFromTheNextFrame) {
    Node* node = addNode();
    int marked = 0, markStep = 0, step = 0;
    node->runAction(seq({DelayTime::create(0.25f), CallFunc::create([&] {
                             node->runAction(seq({DelayTime::create(0.5f), CallFunc::create([&] {
                                                      markStep = step;
                                                      ++marked;
                                                  })}));
                         })}));
    // Uses the outer variable, not a new one, because the inner call-back captured it by reference
    // and reads the current frame from it.
    for (step = 1; step <= 100; ++step) engine.step(testing::Frame);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(markStep, 15 + 30);
}

// --- composition ------------------------------------------------------------------

struct Counts {
    int starts = 0, stops = 0;
};

// Like a sound cue: it does its work in its start and stop hooks.
class CountingAction : public ActionInterval {
public:
    // The counter is held by reference and handed on to clones, so a composite that copies its
    // parts still counts into the caller's object.
    static RefPtr<CountingAction> create(float d, Counts& counts) {
        RefPtr<CountingAction> a(new CountingAction(counts));
        a->initWithDuration(d);
        return a;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++counts_.starts;
    }
    void stop() override {
        ++counts_.stops;
        ActionInterval::stop();
    }
    // Left empty so that the hooks are the only thing a test can observe; progress has no effect
    // on the counts.
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(duration_, counts_); }
    RefPtr<Action> reverse() const override { return clone(); }

private:
    explicit CountingAction(Counts& counts) : counts_(counts) {}
    Counts& counts_;
};

class Composition : public EngineTest {};

// The first step lasts 12 frames and the second 18. Frame 12 must both stop the first and start
// the second, and frame 30 must stop the second and make the call; the 30 idle frames after it
// show that nothing fires twice.
TEST_F(Composition, SequenceStopsEachStepBeforeTheNextAndCallsBackOnceAtTheEnd) {
    Counts first, second;
    int calls = 0;
    Node* node = addNode();
    node->runAction(seq({CountingAction::create(0.2f, first), CountingAction::create(0.3f, second),
                         CallFunc::create([&] { ++calls; })}));
    EXPECT_EQ(first.starts, 0) << "a sequence starts its first step on its first frame";
    steps(11);
    EXPECT_EQ(first.stops, 0);
    steps(1);
    EXPECT_EQ(first.stops, 1);
    EXPECT_EQ(second.starts, 1);
    steps(17);
    EXPECT_EQ(second.stops, 0);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(second.stops, 1);
    EXPECT_EQ(calls, 1);
    steps(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first.stops + second.stops, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Three steps without length must all run in the first frame, in list order, and the sequence must
// be gone after that same frame.
TEST_F(Composition, ZeroLengthStepsStillRunInOrder) {
    std::string order;
    Node* node = addNode();
    node->runAction(seq({CallFunc::create([&] { order += 'a'; }), DelayTime::create(0.0f),
                         CallFunc::create([&] { order += 'b'; })}));
    steps(1);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The cue's 0.26 s runs out in frame 16 while the move goes on to frame 30, hence the 14 further
// steps. The second look at the stop count catches a group that stops its finished member again.
TEST_F(Composition, SpawnStopsTheShorterActionAtItsOwnEnd) {
    Counts cue;
    Node* node = addNode();
    node->runAction(spawn({CountingAction::create(0.26f, cue), MoveBy::create(0.5f, {50, 0})}));
    steps(15);
    EXPECT_EQ(cue.stops, 0);
    steps(1);
    EXPECT_EQ(cue.stops, 1);
    EXPECT_EQ(stepsUntil([&] { return node->getNumberOfRunningActions() == 0; }), 14);
    EXPECT_EQ(cue.stops, 1) << "stopped once, not again at the group's end";
    EXPECT_FLOAT_EQ(node->getPosition().x, 50);
}

// A run lasts 15 frames. In frame 15 the first run stops and the second starts at once, with no
// frame lost between them; after 45 frames there have been three starts and three stops, so no
// fourth run was begun at the end.
TEST_F(Composition, RepeatRestartsTheInnerActionEachRun) {
    Counts inner;
    Node* node = addNode();
    node->runAction(Repeat::create(CountingAction::create(0.25f, inner), 3));
    steps(1);
    EXPECT_EQ(inner.starts, 1);
    steps(14);
    EXPECT_EQ(inner.stops, 1);
    EXPECT_EQ(inner.starts, 2);
    EXPECT_EQ(stepsUntil([&] { return node->getNumberOfRunningActions() == 0; }), 30);
    EXPECT_EQ(inner.starts, 3);
    EXPECT_EQ(inner.stops, 3);
}

// A lap is 180 frames, so 18,000 frames make exactly 100 laps. The whole repeat would last about
// 12.9 billion seconds, a size at which neighbouring floats lie 1,024 apart, so this only passes
// if the place within a lap is not worked out from such a float.
TEST_F(Composition, RepeatOfTheLargestCountKeepsExactTimeForMinutes) {
    // The idle jump: jump 1 s then pause 2 s, repeated 4,294,967,295 times.
    Node* node = addNode();
    int laps = 0;
    node->runAction(Repeat::create(
        seq({JumpBy::create(1.0f, {0, 0}, 5, 3), DelayTime::create(2.0f), CallFunc::create([&] { ++laps; })}),
        4294967295u));
    steps(300 * 60);
    EXPECT_EQ(laps, 100);
    EXPECT_NEAR(node->getPosition().y, 0.0f, 1e-3f);
    steps(10);  // a sixth into the next jump: the top of the first arc
    EXPECT_NEAR(node->getPosition().y, 5.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// 164 laps of 0.2 s, each counted in `a`: 32.8 s.
RefPtr<ActionInterval> lapsOf(int& a) {
    // Counts through a reference to the caller's variable, which must live as long as the action
    // does.
    return Repeat::create(seq({DelayTime::create(0.2f), CallFunc::create([&a] { ++a; })}), 164);
}

// Past half a minute a float rounds a composite's length by more than the
// tolerance of its end: a part ended at its rounded length used to miss its
// last run or step.
TEST_F(Composition, CompositesLongerThanHalfAMinuteRunTheirLastStep) {
    // The makers are plain function pointers, so their lambdas cannot capture the counters and
    // receive them as arguments instead. The last field is the expected count of the long part;
    // the call after it is expected exactly once in every case.
    struct Case {
        const char* what;
        RefPtr<FiniteTimeAction> (*make)(int& a, int& b);
        int a;
    };
    const Case cases[] = {
        {"a repeat in a sequence",
         [](int& a, int& b) -> RefPtr<FiniteTimeAction> {
             return seq({lapsOf(a), CallFunc::create([&b] { ++b; })});
         },
         164},
        {"an eased repeat in a sequence",
         [](int& a, int& b) -> RefPtr<FiniteTimeAction> {
             return seq({ease(lapsOf(a), Easing::BackOut), CallFunc::create([&b] { ++b; })});
         },
         164},
        {"a repeat in a spawn in a sequence",
         [](int& a, int& b) -> RefPtr<FiniteTimeAction> {
             return seq({spawn({lapsOf(a), DelayTime::create(1.0f)}), CallFunc::create([&b] { ++b; })});
         },
         164},
        {"a sequence in a sequence",
         [](int& a, int& b) -> RefPtr<FiniteTimeAction> {
             // Here the long part is itself a sequence of 32.1 s, and what could be lost is the
             // call at its very end rather than the last lap of a repeat.
             return seq(
                 {seq({DelayTime::create(29.1f), DelayTime::create(3.0f), CallFunc::create([&a] { ++a; })}),
                  CallFunc::create([&b] { ++b; })});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int a = 0, b = 0;
        Node* node = addNode();
        node->runAction(c.make(a, b));
        // Forty seconds outlasts the longest case, 32.8 s, so a count that is short has been lost
        // and is not merely late.
        steps(40 * 60);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// 36,000 frames must give 600 ticks exactly. An error of a small part of a frame carried from run
// to run would add up and shift a tick over that boundary.
TEST_F(Composition, RepeatForeverRunsItsInnerActionOnTheSecond) {
    Node* node = addNode();
    int ticks = 0;
    node->runAction(
        RepeatForever::create(seq({DelayTime::create(1.0f), CallFunc::create([&] { ++ticks; })})));
    steps(59);
    EXPECT_EQ(ticks, 0);
    steps(1);
    EXPECT_EQ(ticks, 1);
    steps(600 * 60 - 60);
    EXPECT_EQ(ticks, 600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The clone takes the node to (40, 20) and the reverse must bring it back in the same 30 frames.
// The original is never run itself, so both copies have to work from an action that was not
// started.
TEST_F(Composition, ClonesAndReversesKeepTheirTiming) {
    Node* node = addNode();
    auto move = seq({MoveBy::create(0.25f, {40, 0}), MoveBy::create(0.25f, {0, 20})});
    node->runAction(move->clone());
    steps(30);
    node->runAction(move->reverse());
    EXPECT_EQ(stepsUntil([&] { return node->getNumberOfRunningActions() == 0; }), 30);
    EXPECT_NEAR(node->getPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(node->getPosition().y, 0.0f, 1e-4f);
}

// --- compositions followed frame by frame -----------------------------------------

// What happened in which frame: call-backs, and the start (">") and stop ("<")
// hooks of cues, each as "name@frame".
struct FrameLog {
    // Stays 0 while the action is being started, so an event marked @0 happened inside runAction,
    // before any step.
    int frame = 0;
    std::string events;
    void add(const std::string& what) {
        events += (events.empty() ? "" : " ") + what + "@" + std::to_string(frame);
    }
};

// Like a sound cue, logging its hooks.
class LoggedCue : public ActionInterval {
public:
    static RefPtr<LoggedCue> create(std::string name, float d, FrameLog& log) {
        RefPtr<LoggedCue> a(new LoggedCue(std::move(name), log));
        a->initWithDuration(d);
        return a;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        log_.add(name_ + ">");
    }
    void stop() override {
        log_.add(name_ + "<");
        ActionInterval::stop();
    }
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(name_, duration_, log_); }
    RefPtr<Action> reverse() const override { return clone(); }

private:
    LoggedCue(std::string name, FrameLog& log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    FrameLog& log_;
};

// When read is set, expected must be set too, since the test calls both. The events string is
// compared as a whole and so fixes the order inside a frame as well as the frames.
struct FollowedCase {
    std::string name;
    std::function<RefPtr<Action>(Node&, FrameLog&)> make;  // may set up the node first
    int frames;                                            // frames run
    std::function<float(const Node&)> read;                // null: no value to follow
    std::function<float(int frame)> expected;              // the value after each frame
    std::string events;                                    // the log after the last frame
    int doneFrame;                                         // the frame it ends in; 0: never
};

// The eased fraction after `frame` frames of a 0.5 s action, held at its end.
float easedAt(float (*curve)(float), int frame) {
    // The action lasts 30 frames, so later frames are clamped to 1 and the expected curve stays at
    // its end value.
    return curve(static_cast<float>(std::min(frame, 30)) / 30.0f);
}

std::vector<FollowedCase> followedCases() {
    using A = RefPtr<FiniteTimeAction>;
    const auto call = [](FrameLog& log, std::string name) {
        return A(CallFunc::create([&log, name] { log.add(name); }));
    };
    const auto scaleX = [](const Node& n) { return n.getScaleX(); };
    return {
        {"RepeatOfACallRunsEveryRunInOneFrame",
         [=](Node&, FrameLog& log) { return RefPtr<Action>(Repeat::create(call(log, "a"), 3)); }, 3, nullptr,
         nullptr, "a@1 a@1 a@1", 1},
        {"RepeatOfACallInASequence",
         [=](Node&, FrameLog& log) {
             // The delay ends in frame 6. The three calls and the one after them have no length,
             // so they all belong to that frame, the repeat finishing before the sequence moves
             // on.
             return RefPtr<Action>(
                 seq({DelayTime::create(0.1f), Repeat::create(call(log, "a"), 3), call(log, "b")}));
         },
         8, nullptr, nullptr, "a@6 a@6 a@6 b@6", 6},
        {"ZeroLengthRepeatsNestedTwoDeep",
         [=](Node&, FrameLog& log) {
             // The inner repeat must start afresh in each outer run, which gives a b b twice over
             // in frame 6, not a b b a.
             return RefPtr<Action>(
                 seq({DelayTime::create(0.1f),
                      Repeat::create(seq({call(log, "a"), Repeat::create(call(log, "b"), 2)}), 2)}));
         },
         8, nullptr, nullptr, "a@6 b@6 b@6 a@6 b@6 b@6", 6},
        {"ZeroLengthCueStopsOnceARun",
         [](Node&, FrameLog& log) {
             // Even with no length, a run must pair its start with its stop before the next
             // begins. The second delay then ends in frame 12, so the three runs took no time.
             return RefPtr<Action>(
                 seq({DelayTime::create(0.1f), Repeat::create(LoggedCue::create("c", 0.0f, log), 3),
                      DelayTime::create(0.1f)}));
         },
         14, nullptr, nullptr, "c>@6 c<@6 c>@6 c<@6 c>@6 c<@6", 12},
        {"EasedSequenceCallsBackAtItsEnd",
         [=](Node&, FrameLog& log) {
             // This curve already passes 1 by the middle, where the node stands near 108.8. The
             // call must still wait for frame 30, when the time is up, and not fire when the eased
             // fraction first reaches 1.
             return RefPtr<Action>(
                 ease(seq({MoveTo::create(0.5f, {100, 0}), call(log, "a")}), Easing::BackOut));
         },
         32, posX, [](int f) { return 100 * easedAt(easing::backOut, f); }, "a@30", 30},
        {"EasedSpawnOvershootsAndStopsItsShorterCueOnTheEasedClock",
         [](Node& node, FrameLog& log) {
             // Starting from zero makes the scale equal to the eased fraction, so the curve can be
             // compared directly, overshoot included.
             node.setScale(0.0f);
             // The cue covers half of the group, so it ends when the eased fraction reaches 0.5
             // and not at frame 15. The curve stands at about 0.41 in frame 3 and 0.52 in frame 4,
             // which gives the stop in frame 4.
             return RefPtr<Action>(ease(
                 spawn({ScaleTo::create(0.5f, 1.0f), LoggedCue::create("c", 0.25f, log)}), Easing::BackOut));
         },
         32, scaleX, [](int f) { return easedAt(easing::backOut, f); }, "c>@0 c<@4", 30},
        {"EasedSequenceOfASpawnCrossesItsMiddleOnce",
         [=](Node&, FrameLog& log) {
             // The curve dips below 0 early and rises above 1 late, so both moves must
             // extrapolate. It crosses one half only in frame 15, where the first move ends and
             // the spawn starts; the last part ends in frame 30 although the fraction went past 1
             // earlier.
             return RefPtr<Action>(
                 ease(seq({MoveBy::create(0.25f, {100, 0}), call(log, "m"),
                           spawn({MoveBy::create(0.25f, {100, 0}), LoggedCue::create("c", 0.25f, log)}),
                           call(log, "e")}),
                      Easing::BackInOut));
         },
         32, posX, [](int f) { return 200 * easedAt(easing::backInOut, f); }, "m@15 c>@15 c<@30 e@30", 30},
        {"EasedRepeatExtrapolatesItsLastRun",
         [](Node&, FrameLog& log) {
             // The eased clock passes the half in frame 4, so the first run ends there and the
             // second starts. The second then stays open to frame 30 and carries the overshoot, so
             // x goes beyond 100 without a third run.
             return RefPtr<Action>(
                 ease(Repeat::create(
                          spawn({MoveBy::create(0.25f, {50, 0}), LoggedCue::create("c", 0.25f, log)}), 2),
                      Easing::BackOut));
         },
         32, posX, [](int f) { return 100 * easedAt(easing::backOut, f); }, "c>@0 c<@4 c>@4 c<@30", 30},
        {"BounceOverASequenceRunsEachStepOnceAndHoldsWhenItSwingsBack",
         [=](Node&, FrameLog& log) {
             // The first move is a tenth of the length, so it ends when the eased fraction first
             // reaches 0.1: about 0.07 in frame 9 and 0.14 in frame 10. When the bounce falls back
             // under 0.1, the finished steps must not be undone or run again.
             return RefPtr<Action>(ease(seq({MoveBy::create(0.05f, {10, 0}), call(log, "m"),
                                             MoveBy::create(0.45f, {90, 0}), call(log, "e")}),
                                        Easing::BounceIn));
         },
         32, posX,
         [](int f) {
             // Once the first step has ended the node holds at 10 while the
             // bounce dips back under it (frames 18 and 19).
             bool passed = false;
             // Looks at every frame so far and not just the present one, because a passed step
             // stays passed even while the curve is below it.
             for (int k = 1; k <= f; ++k) passed = passed || easedAt(easing::bounceIn, k) >= 0.1f;
             const float x = 100 * easedAt(easing::bounceIn, f);
             return passed ? std::max(x, 10.0f) : x;
         },
         "m@10 e@30", 30},
        {"ForeverInASequenceRunsAfterTheStepsBeforeIt",
         [=](Node&, FrameLog& log) {
             // After the six frames of delay the move goes one unit a frame, 30 in 30 frames. Each
             // run continues from the last, so x is the frame number less 6 and the calls come
             // every 30 frames from frame 36.
             return RefPtr<Action>(
                 seq({DelayTime::create(0.1f),
                      RepeatForever::create(seq({MoveBy::create(0.5f, {30, 0}), call(log, "t")}))}));
         },
         180, posX, [](int f) { return static_cast<float>(std::max(f - 6, 0)); },
         "t@36 t@66 t@96 t@126 t@156", 0},
        {"ForeverInASpawnInASequence",
         [=](Node&, FrameLog& log) {
             // The instant call leaves frame 1 unspent, so the spawn starts in that same frame and
             // its quarter second ends in frame 15, not 16. The cue, listed first, is stopped
             // before the call of that frame, and the endless member keeps the group alive.
             return RefPtr<Action>(
                 seq({call(log, "a"),
                      spawn({LoggedCue::create("c", 0.25f, log),
                             RepeatForever::create(seq({DelayTime::create(0.25f), call(log, "t")}))})}));
         },
         50, nullptr, nullptr, "a@1 c>@1 c<@15 t@15 t@30 t@45", 0},
        {"ForeverOfAZeroLengthActionRunsOnceAFrame",
         [=](Node&, FrameLog& log) {
             // An endless repeat of something without length would never leave a frame if it tried
             // to use up the time, so it is held to one run in each.
             return RefPtr<Action>(
                 seq({DelayTime::create(0.1f), RepeatForever::create(seq({call(log, "t")}))}));
         },
         8, nullptr, nullptr, "t@6 t@7 t@8", 0},
    };
}

TEST_F(Composition, NestedCompositionsFollowTheirClockFrameByFrame) {
    for (const auto& c : followedCases()) {
        SCOPED_TRACE(c.name);
        FrameLog log;
        Node* node = addNode();
        node->runAction(c.make(*node, log));
        // Only the first miss is kept and the loop ends there, since later frames would mostly
        // repeat the same error.
        std::string firstMiss;  // the first frame that went wrong, if any
        for (int f = 1; f <= c.frames && firstMiss.empty(); ++f) {
            log.frame = f;
            steps(1);
            const std::string at = "frame " + std::to_string(f) + ": ";
            if (c.read) {
                const float value = c.read(*node), expected = c.expected(f);
                // Written as a negated "within tolerance" so that a value that is not a number
                // also counts as a miss; every comparison with it is false.
                if (!(std::fabs(value - expected) <= 1e-3f * std::max(1.0f, std::fabs(expected)))) {
                    firstMiss =
                        at + "value " + std::to_string(value) + ", expected " + std::to_string(expected);
                }
            }
            const bool running = c.doneFrame == 0 || f < c.doneFrame;
            if (firstMiss.empty() && (node->getNumberOfRunningActions() == 1u) != running) {
                firstMiss = at + (running ? "ended early" : "still running");
            }
        }
        EXPECT_EQ(firstMiss, "");
        EXPECT_EQ(log.events, c.events);
        // Endless cases are still running at this point, and their call-backs refer to the log,
        // which ends with this pass of the loop. The node has to leave the scene before that.
        node->removeFromParent();
    }
}

// A repeat without length does all its runs in one frame, so its count is limited: the limit
// itself is accepted and finishes in one step, one more is refused when the repeat is made.
TEST_F(Composition, AnInstantActionRepeatsAtMostMaxInstantRunsAllInOneFrame) {
    Node* node = addNode();
    unsigned calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), Repeat::MaxInstantRuns));
    steps(1);
    EXPECT_EQ(calls, Repeat::MaxInstantRuns);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    EXPECT_THROW(Repeat::create(CallFunc::create([] {}), Repeat::MaxInstantRuns + 1), std::invalid_argument);
    try {
        // The refusal depends on the length and not on the kind of action: a sequence of an
        // instant step and an empty delay has no length either. The message must name the count
        // that was asked for.
        Repeat::create(seq({Show::create(), DelayTime::create(0.0f)}), 4294967295u);
        ADD_FAILURE() << "a zero-length repeat of 4294967295 runs was made";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("4294967295"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(Repeat::create(DelayTime::create(1.0f), 4294967295u))
        << "a timed action may repeat for ever";
}

// One endless part makes the whole sequence or spawn endless, even with a finite step after it.
// Easing maps a fraction of a known length, so it refuses an endless action directly or nested in
// a sequence.
TEST_F(Composition, AnEndlessActionIsEndlessInsideASequenceAndCannotBeEased) {
    auto forever = RepeatForever::create(DelayTime::create(1.0f));
    auto holding = seq({DelayTime::create(0.1f), forever, DelayTime::create(0.1f)});
    EXPECT_TRUE(holding->isEndless());
    EXPECT_TRUE(
        spawn({MoveBy::create(1.0f, {1, 0}), RepeatForever::create(DelayTime::create(1.0f))})->isEndless());
    EXPECT_FALSE(seq({DelayTime::create(0.1f)})->isEndless());
    EXPECT_THROW(ease(forever, Easing::BackOut), std::invalid_argument);
    EXPECT_THROW(ease(holding, Easing::BounceIn), std::invalid_argument);
}

// --- a call-back that tears down its own target ---------------------------------

class Tracked : public Node {
public:
    // Reports its own destruction through the caller's flag, which must therefore outlive the
    // node.
    static RefPtr<Tracked> create(bool& destroyed) { return RefPtr<Tracked>(new Tracked(destroyed)); }
    ~Tracked() override { destroyed_ = true; }

private:
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    bool& destroyed_;
};

// In each ending the call-back destroys or detaches the node while that node's own action is still
// being stepped.
TEST_F(Composition, ACallBackMayRemoveItsOwnNodeOrStopItsActions) {
    const std::vector<std::string> endings = {"remove", "removeThenMore", "stopAll", "replaceScene"};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending);
        bool destroyed = false;
        auto owned = Tracked::create(destroyed);
        Tracked* node = owned.get();
        scene->addChild(owned);
        // Gives up the local reference so that the scene alone keeps the node; otherwise it could
        // not be destroyed while the test watches.
        owned = nullptr;
        // Captures the bare pointer on purpose. The action is still in scope when the flag is
        // checked, so a counting pointer inside it would keep the node alive and the check would
        // fail.
        auto tearDown = CallFunc::create([&, node] {
            if (ending == "stopAll") {
                node->stopAllActions();
                node->removeFromParent();
            } else if (ending == "replaceScene") {
                engine.replaceScene(Scene::create());
            } else {
                node->removeFromParent();
            }
        });
        if (ending == "removeThenMore") {
            // The move and the hide come after the removal, so the sequence has to end at the call
            // and not go on to a node that is gone.
            node->runAction(
                seq({DelayTime::create(0.1f), tearDown, MoveBy::create(0.2f, {5, 5}), Hide::create()}));
        } else {
            node->runAction(seq({DelayTime::create(0.1f), tearDown}));
        }
        if (ending == "replaceScene") scene = nullptr;  // the stack holds the only reference
        // 0.1 s is six frames, so the call-back runs in the last of these steps.
        steps(6);
        if (ending == "replaceScene") {
            EXPECT_FALSE(destroyed) << "the old scene lasts until the change takes effect";
            steps(1);
            // The fixture's scene was let go above, so it is pointed at the one now running.
            scene = engine.getRunningScene();
        }
        EXPECT_TRUE(destroyed);
        // Two more frames after the destruction would show an action still stepping the dead node.
        steps(2);
    }
}

}  // namespace
}  // namespace engine
