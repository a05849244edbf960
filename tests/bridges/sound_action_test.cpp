/*
 * Steps a real engine in fixed frames and checks which play and stop calls a SoundAction sends to
 * a recording audio player. A test runs a cue on the stage's node, alone or inside a spawn, seq or
 * Repeat, advances simulated time, then finds calls by their recorded text. The id the cue holds
 * once started ties its play line to its stop line.
 */
#include "bridges/sound_action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "recording_audio.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A running scene with one node to run cues on, and the recorded audio calls.
struct Stage {
    // Members are destroyed in reverse order: the scene reference goes first, then the player
    // unregisters itself, and the engine goes last.
    engine::Engine engine;
    testing_support::RecordingAudio audio;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    // Not owning: the scene holds the node once the constructor's local reference is gone.
    engine::Node* node = nullptr;

    Stage() {
        auto n = engine::Node::create();
        node = n.get();
        scene->addChild(n);
        engine.runWithScene(scene);
        engine.step(kFrame);
    }
    void advance(double seconds) {
        // Rounded, since a product such as 0.05 * 60 may land just under 3 and truncation would
        // drop a frame.
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) engine.step(kFrame);
    }
    // When `what` was recorded, or -1.
    double timeOf(const std::string& what) const {
        // The first match wins. Callers read a negative result as "not recorded yet".
        for (const auto& call : audio.calls)
            if (call.what == what) return call.at;
        return -1;
    }
};

}  // namespace

TEST(SoundAction, PlaysAtTheStartAndIsCutAtItsDuration) {
    Stage stage;
    auto cue = SoundAction::create("Entry_SFX.mp3", 0.26f);
    ASSERT_TRUE(cue);
    EXPECT_EQ(cue->getID(), 0u);
    EXPECT_EQ(cue->getFileName(), "Entry_SFX.mp3");

    const double start = stage.engine.getTime();
    stage.node->runAction(cue);
    // Read only after runAction, because the id is 0 until the cue plays. The play time equals
    // start exactly, so the sound begins inside runAction and not a frame later.
    const std::uint32_t id = cue->getID();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(stage.timeOf("play Entry_SFX.mp3 " + std::to_string(id)), start);
    EXPECT_FALSE(stage.audio.lastLoop);
    EXPECT_EQ(stage.audio.lastPitch, 1.0f);
    EXPECT_EQ(stage.audio.lastPan, 0.0f);
    EXPECT_EQ(stage.audio.lastGain, 1.0f);

    // 15 frames reach 0.25 s, just short of 0.26; the 3 frames after them reach 0.30 s.
    stage.advance(0.25);
    EXPECT_LT(stage.timeOf("stop " + std::to_string(id)), 0) << "cut before its time";
    stage.advance(0.05);
    const double stoppedAt = stage.timeOf("stop " + std::to_string(id));
    // Inside a frame the engine's clock still reads the previous frame's time.
    EXPECT_NEAR(stoppedAt - start, 0.26, kFrame);
}

TEST(SoundAction, InAGroupWithALongerGrowItStopsAtItsOwnEnd) {
    Stage stage;
    auto cue = SoundAction::create("Entry_SFX.mp3", 0.26f);
    const double start = stage.engine.getTime();
    // The grow keeps the group alive until 0.5 s, so a cue stopped only with its group would miss
    // 0.26 by far more than a frame.
    stage.node->runAction(engine::spawn({engine::ScaleTo::create(0.5f, 1.0f), cue}));
    stage.advance(0.6);
    const double stoppedAt = stage.timeOf("stop " + std::to_string(cue->getID()));
    EXPECT_NEAR(stoppedAt - start, 0.26, kFrame + 1e-6);
}

TEST(SoundAction, InASequenceItStopsBeforeTheNextStep) {
    Stage stage;
    auto cue = SoundAction::create("HO_cheer.mp3", 0.5f);
    double nextStepAt = -1;
    std::size_t callsBeforeNextStep = 0;
    stage.node->runAction(engine::seq({cue, engine::CallFunc::create([&] {
                                           nextStepAt = stage.engine.getTime();
                                           callsBeforeNextStep = stage.audio.calls.size();
                                       })}));
    stage.advance(0.7);
    ASSERT_GT(nextStepAt, 0);
    // Exactly the play and the stop had been recorded when the callback ran. The assertion also
    // guards the index below.
    ASSERT_EQ(callsBeforeNextStep, 2u);
    EXPECT_EQ(stage.audio.calls[1].what, "stop " + std::to_string(cue->getID()));
}

TEST(SoundAction, ARepeatPlaysItAnewEachTimeAndKeepsTheLatestId) {
    Stage stage;
    auto cue = SoundAction::create("Entry_SFX.mp3", 0.1f);
    stage.node->runAction(engine::Repeat::create(cue, 3));
    stage.advance(0.5);
    int plays = 0;
    std::uint32_t lastPlayed = 0;
    for (const auto& call : stage.audio.calls) {
        if (call.what.rfind("play Entry_SFX.mp3 ", 0) == 0) {
            ++plays;
            // The prefix is 19 characters long, so the rest of the line is the id.
            lastPlayed = static_cast<std::uint32_t>(std::stoul(call.what.substr(19)));
        }
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(cue->getID(), lastPlayed);
}

TEST(SoundAction, CopyAndReverseCueTheSameFileForTheSameTime) {
    auto cue = SoundAction::create("HO_well_done.mp3", 2.48f);
    for (const auto& made : {cue->clone(), cue->reverse()}) {
        auto* other = dynamic_cast<SoundAction*>(made.get());
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, cue.get());
        EXPECT_EQ(other->getFileName(), "HO_well_done.mp3");
        EXPECT_EQ(other->getDuration(), 2.48f);
        EXPECT_EQ(other->getID(), 0u);
    }
}
