#pragma once
// One line of a harness script, parsed. Commands:
//
//   wait S              advance the simulated clock by S seconds (0 to a day)
//   tap X Y             touch down, one frame, touch up at the same point
//   down|move|up X Y    one touch phase
//   pinch X Y SCALE     two fingers about (X, Y) spread (SCALE > 1) or close
//                       (below 1) by SCALE in all, in even steps over
//                       kPinchFrames frames
//   wheel X Y STEPS     the mouse wheel turned STEPS notches (positive: away
//                       from the player) with the pointer at (X, Y), one frame
//   key back | key N    release the back key or the key with code N
//   background          the entered-background notification
//   foreground          the will-enter-foreground notification
//   screenshot FILE     write the current frame as PNG; FILE is the rest of
//                       the line without its outer blanks (a tab, NUL or other
//                       control character inside it makes the line invalid)
//   store | state | sync | quit
//
// '#' starts a comment; blank lines are nothing. Coordinates are in the
// design frame (origin bottom left, y up). A line is at most
// kMaxScriptLineBytes long.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace engine {

/// The longest wait a script may ask for: a day of simulated time (a whole
/// game plays in well under an hour; a longer wait is a typing slip).
inline constexpr double kMaxWaitSeconds = 24.0 * 60 * 60;
/// The longest script line, its line end not counted: far above any command
/// (a screenshot's file name is at most a path's 4096 bytes).
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

/// The frames a `pinch` takes, one step in each.
inline constexpr int kPinchFrames = 10;
/// The largest pinch factor and the most wheel notches one command may ask for.
inline constexpr float kMaxGestureAmount = 100.0f;

enum class CommandKind {
    Nothing,  // blank line or comment
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Pinch,
    Wheel,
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
    Vec2 point;            // tap, down, move, up, pinch, wheel
    float amount = 0.0f;   // the pinch's factor, the wheel's notches
    int keyCode = 0;       // key
    std::string path;      // screenshot
};

/// The command on `line`, or nothing when the line is not a valid command
/// (unknown word, missing or extra argument, malformed number, a wait below 0
/// or above kMaxWaitSeconds, a coordinate beyond the float range, a control
/// character in a file name).
std::optional<Command> parseCommand(std::string_view line);

enum class LineRead {
    Line,     ///< a line, without its '\n' (and without a '\r' before it)
    End,      ///< the script has ended
    TooLong,  ///< the line is longer than kMaxScriptLineBytes: read no further
    Failed,   ///< the script could not be read on
};

/// Reads the next line of a script into `line`, holding no more than
/// kMaxScriptLineBytes of it (a script of no line ends, /dev/zero say, is
/// stopped there rather than read into memory without end).
LineRead readScriptLine(std::istream& in, std::string& line);

}  // namespace engine
