#pragma once
// One line of a harness script, parsed. Commands:
//
//   wait S              advance the simulated clock by S seconds
//   tap X Y             touch down, one frame, touch up at the same point
//   down|move|up X Y    one touch phase
//   key back | key N    release the back key or the key with code N
//   background          the entered-background notification
//   foreground          the will-enter-foreground notification
//   screenshot FILE     write the current frame as PNG; FILE is the rest of
//                       the line without its outer blanks (a tab, NUL or other
//                       control character inside it makes the line invalid)
//   store | state | sync | quit
//
// '#' starts a comment; blank lines are nothing. Coordinates are in the
// design frame (origin bottom left, y up).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace engine {

enum class CommandKind {
    Nothing,  // blank line or comment
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Key,
    Background,
    Foreground,
    Screenshot,
    Store,
    State,
    Sync,
    Quit,
};

struct Command {
    CommandKind kind = CommandKind::Nothing;
    double seconds = 0.0;  // wait
    Vec2 point;            // tap, down, move, up
    int keyCode = 0;       // key
    std::string path;      // screenshot
};

/// The command on `line`, or nothing when the line is not a valid command
/// (unknown word, missing or extra argument, malformed number, negative wait,
/// a coordinate beyond the float range, a control character in a file name).
std::optional<Command> parseCommand(std::string_view line);

}  // namespace engine
