#pragma once
// Helpers for the menu tests that play the headless game on the generated pack
// as a GameSession, with --trace so that the ad calls show.

#include <initializer_list>
#include <string>
#include <vector>

#include "game_session.h"
#include "menu_script.h"

namespace menus_test {

/// The game's arguments: traced, on the generated pack, its store holding
/// isFirst=1, OpenLevelNo=5 and `keys` ("Key=value").
inline std::vector<std::string> seeded(std::initializer_list<std::string> keys) {
    std::vector<std::string> args = {"--store", "isFirst=1", "--store", "OpenLevelNo=5", "--trace"};
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    return testing_support::onGamePack(args);
}

/// The ad calls made from `from` on, the banner height queries left out.
inline std::vector<std::string> adCallsAfter(const testing_support::GameSession& game, double from) {
    std::vector<std::string> calls;
    for (const auto& l : game.lines())
        if (l.kind == "ad" && l.time >= from && l.text != "bannerHeight") calls.push_back(l.text);
    return calls;
}

}  // namespace menus_test
