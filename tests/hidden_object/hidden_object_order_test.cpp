// The order in which a sub-level's objects enter the panel: the game's own
// twister first (the same permutations in every run), then rand seeded with
// the clock second the scene is built in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hidden_object_play.h"

using namespace hidden_object_test;
using testing_support::TempDir;

namespace {

// The five objects the panel lists first: Find_Order[1..5].
std::vector<int> firstFive(const State& state) {
    const auto slots = listedObjects(state);
    return {slots.begin() + 1, slots.end()};
}

std::vector<int> head(const std::vector<int>& order) {
    return {order.begin(), order.begin() + 5};
}

// A scene built well inside its clock second, so the second is certain.
void expectInsideASecond(double t) {
    const double fraction = t - std::floor(t);
    ASSERT_GT(fraction, 0.05) << t;
    ASSERT_LT(fraction, 0.95) << t;
}

// The permutation that takes `from` to `to` (entries by position).
std::vector<int> movesBetween(const std::vector<int>& from, const std::vector<int>& to) {
    std::vector<int> moves;
    for (int entry : to)
        moves.push_back(static_cast<int>(std::find(from.begin(), from.end(), entry) - from.begin()));
    return moves;
}

std::vector<int> applyMoves(const std::vector<int>& moves, const std::vector<int>& from) {
    std::vector<int> out;
    for (int at : moves) out.push_back(from[at]);
    return out;
}

}  // namespace

TEST(HiddenObjectOrder, TheFirstSceneOfEveryRunTakesTheTwistersFirstPermutation) {
    for (const long long epoch : {kEpoch, kEpoch + 7777}) {
        TempDir data;
        LiveGame game(data.path(), storeArgs(0), epoch);
        const double built = enterHiddenObjectScene(game);
        expectInsideASecond(built);
        game.wait(1.2);
        const State state = game.state();
        const auto expected = expectedFindOrder(1, 1, clockSecond(epoch, built));
        EXPECT_EQ(firstFive(state), head(expected)) << "epoch " << epoch;
        auto listed = firstFive(state);
        std::sort(listed.begin(), listed.end());
        EXPECT_TRUE(std::adjacent_find(listed.begin(), listed.end()) == listed.end())
            << "an object listed twice";
    }
}

TEST(HiddenObjectOrder, ALaterSceneTakesTheNextPermutationAndItsOwnSecond) {
    TempDir data;
    LiveGame game(data.path(), storeArgs(0));
    const double first = enterHiddenObjectScene(game);
    game.wait(2.0);
    leaveThroughExitPopup(game);
    const double second = enterFromRoomSelect(game);
    expectInsideASecond(first);
    expectInsideASecond(second);
    game.wait(1.2);
    const State state = game.state();
    ASSERT_EQ(state.at("sublevel"), "2");
    EXPECT_EQ(firstFive(state), head(expectedFindOrder(11, 2, clockSecond(kEpoch, second))));
}

// Two scenes built in the same clock second get the same rand shuffle: the
// second scene of one run and the first scene of a run started so that it is
// built in that same second differ only by their twister permutations.
TEST(HiddenObjectOrder, TwoScenesBuiltInTheSameSecondShareTheRandShuffle) {
    TempDir dataA, dataB;
    LiveGame a(dataA.path(), storeArgs(0, {"HiddenLevelNo=1", "HiddenSubLevelNo=3"}));
    const double aFirst = enterHiddenObjectScene(a);
    a.wait(2.0);
    leaveThroughExitPopup(a);
    const double aSecond = enterFromRoomSelect(a);
    a.wait(1.2);
    const State sceneA = a.state();  // level 2, sub-level 2: objects 11..20, the twister's 2nd permutation

    const long long epochB = kEpoch + static_cast<long long>(std::floor(aSecond) - std::floor(aFirst));
    LiveGame b(dataB.path(), storeArgs(0, {"HiddenLevelNo=2", "HiddenSubLevelNo=1"}), epochB);
    const double bFirst = enterHiddenObjectScene(b);
    b.wait(1.2);
    const State sceneB = b.state();  // level 2, sub-level 2 again, the twister's 1st permutation
    expectInsideASecond(aSecond);
    expectInsideASecond(bFirst);
    ASSERT_EQ(clockSecond(kEpoch, aSecond), clockSecond(epochB, bFirst));
    ASSERT_EQ(sceneA.at("sublevel"), "2");
    ASSERT_EQ(sceneB.at("sublevel"), "2");

    // rand's swaps depend on the seed alone, not on what they move: the places
    // it took run B's first five from in the twister's order are the places it
    // took run A's from.
    const std::vector<int> randMoves = movesBetween(twisterPermutation(11, 1), firstFive(sceneB));
    EXPECT_EQ(firstFive(sceneA), applyMoves(randMoves, twisterPermutation(11, 2)));
    EXPECT_NE(firstFive(sceneA), firstFive(sceneB))
        << "the twister has moved on between the two scenes of run A";
}
