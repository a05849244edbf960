#pragma once
// The player's road into a hidden-object scene and what a test needs to play
// it: the objects listed in the slots, the order the game shuffles them into,
// and the sizes of the pictures (read from the pack, so a box is known exactly).

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "live_game.h"

namespace hidden_object_test {

using State = std::map<std::string, std::string>;

inline constexpr double kFrame = 1.0 / 60.0;

/// A first run with too few coins for room 1's next item: `--store` arguments
/// with isFirst=1, TotalGameCoin=`coins`, OpenLevelNo=1 and `more`.
std::vector<std::string> storeArgs(int coins, const std::vector<std::string>& more = {});

/// From the title as a player: play, room 1, the offered marker (too few
/// coins), the pop-up's Play. Returns the time the scene was built.
double enterHiddenObjectScene(LiveGame& game);
/// From the room-select screen on (for a second scene after leaving the first).
double enterFromRoomSelect(LiveGame& game);
/// Leaves a play scene through the coin panel's Level button and the exit pop-up's Yes.
void leaveThroughExitPopup(LiveGame& game);

/// The object each slot lists now (index 1..5; 0 for an empty slot).
std::vector<int> listedObjects(const State& state);
/// The slot (1..5) that lists object `n`, or 0.
int slotOf(const State& state, int n);

/// The `scene`-th permutation (1 = the first of a run) that the game's twister
/// gives objects first..first+9, before the rand shuffle.
std::vector<int> twisterPermutation(int first, int scene);
/// The order the game gives objects first..first+9 in the `scene`-th scene of a
/// run (1 = the first) built at the clock second `seconds`: the twister's
/// `scene`-th permutation, then the rand shuffle seeded with `seconds`.
std::vector<int> expectedFindOrder(int first, int scene, std::time_t seconds);
/// The clock second the game reads at simulated time `t` with --epoch `epoch`.
std::time_t clockSecond(long long epoch, double t);

/// The size of a picture of the generated pack.
engine::Size pictureSize(const std::string& file);
/// Whether design point `p` lies in the box of hidden level `level`'s object
/// `n` standing at its place.
bool inObjectBox(int level, int n, engine::Vec2 p);
/// A state position "x y ..." as a point.
engine::Vec2 pointOf(const std::string& value);

/// A fresh run (in a folder of its own) entered into its first hidden-object
/// scene and on until the slots are in and touches are on (1.5 s).
struct EnteredScene {
    explicit EnteredScene(const std::vector<std::string>& args = storeArgs(0));
    testing_support::TempDir data;  // outlives the game
    LiveGame game;
    double builtAt = 0;
    std::vector<int> order;  // Find_Order[1..10], from index 0
    State start;             // the scene's state 1.5 s in
};

/// Output lines of `kind` whose text starts with `prefix`, from time `from` on.
std::vector<OutputLine> linesStarting(const LiveGame& game, const std::string& kind,
                                      const std::string& prefix, double from = 0);
/// Plays of the effect `file` from time `from` on.
std::vector<OutputLine> plays(const LiveGame& game, const std::string& file, double from = 0);

}  // namespace hidden_object_test
