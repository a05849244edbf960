#pragma once
// What must hold after every step of a bot's play, read from the outside (the
// running screen's state, the settings file, the run's lines) as a tester would:
//   - the balance is never below 0;
//   - the stored "TotalGameCoin" is the counter's balance once the coins still
//     flying have landed (a payment or an award is saved whole when it starts);
//   - "OpenLevelNo", each "LevelItemComplete%d" and the hidden-object progress
//     never move backwards (the progress wraps after level 30 to (1, 1));
//   - every stored value is within its range;
//   - no picture, sound or file of the pack is missing.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/screen_state.h"

namespace autoplay {

class Invariants {
public:
    /// Checks one step; returns what broke (empty when all holds).
    std::vector<std::string> check(const ScreenState& state, const std::map<std::string, std::string>& store);
    /// Feeds a line of the run's output (watches for missing assets).
    void observe(std::string_view kind, std::string_view text);

private:
    // The hidden-object progress as a count of entries since the first one.
    long long hiddenProgress(int level, int sublevel);

    std::map<std::string, int> highest_;  // the monotonic keys, as last seen
    int lastLevel_ = 0, lastSublevel_ = 0;
    long long cycles_ = 0;
    long long lastProgress_ = -1;
    std::vector<std::string> missing_;
};

}  // namespace autoplay
