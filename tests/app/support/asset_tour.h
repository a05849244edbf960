#pragma once
// A walk through the game's screens that makes it load a given asset file:
// the title, room select, a room (whose pictures, looks and variants it
// shows), the coin panel's pop-up and the hidden-object scene behind its Play,
// the variant panel, a reveal, the loading screen of Next room when the room
// is finished, the exit pop-up, and back to the title. It is played once on
// the generated pack, reading positions from `state`, and kept as a script
// that then replays the same taps on a damaged pack.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct Tour {
    int room = 1;  // the room visited
    int item = 1;  // the item it offers, bought through the hidden-object scene's coins
    int look = 1;  // the variant picked for it (earlier items keep look 1)
    auto operator<=>(const Tour&) const = default;
};

/// The tour that needs `file`: its room for a room's pictures, the item whose
/// variant panel or look it is; room 1's first item for the rest.
Tour tourFor(const std::string& file);

struct RecordedTour {
    std::string script;                  // the harness commands, ending in `quit`
    std::vector<std::string> arguments;  // --store presets and --trace
    std::vector<std::string> screens;    // the scene changes, in order
    std::vector<std::string> warnings;   // the warn lines of the intact pack
    /// The pictures the tour presses to go on: while one of them is broken
    /// there is nothing to press, and the tour stops on its screen.
    std::vector<std::string> pressed;
};

/// Plays `tour` on `pack` (intact) and records it.
RecordedTour recordTour(const Tour& tour, const std::filesystem::path& pack);

}  // namespace testing_support
