// The harness script parser against any script, line by line as the harness
// reads it. Besides running clean under the sanitizers, for every line:
// - a parsed command's fields are in range for its kind (a wait from 0 to
//   kMaxWaitSeconds, a point finite, a pinch's factor above 0 and a wheel's notches
//   within kMaxGestureAmount, a screenshot path non-empty, trimmed and free of
//   control characters) and the fields of other kinds keep their defaults;
// - the command written back in the script's own words parses to the same command;
// - blanks before the line or a comment after it change nothing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "harness_script.h"

namespace {

using engine::Command;
using engine::CommandKind;
using engine::fuzz::require;

bool sameCommand(const std::optional<Command>& a, const std::optional<Command>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->kind == b->kind && a->seconds == b->seconds && a->point == b->point && a->amount == b->amount &&
           a->keyCode == b->keyCode && a->path == b->path;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool hasPoint(CommandKind kind) {
    return kind == CommandKind::Tap || kind == CommandKind::Down || kind == CommandKind::Move ||
           kind == CommandKind::Up || kind == CommandKind::Pinch || kind == CommandKind::Wheel;
}

bool hasAmount(CommandKind kind) {
    return kind == CommandKind::Pinch || kind == CommandKind::Wheel;
}

void checkFields(const Command& c) {
    require(c.kind >= CommandKind::Nothing && c.kind <= CommandKind::Quit, "the kind is one of the commands");
    if (c.kind == CommandKind::Wait) {
        require(c.seconds >= 0.0 && c.seconds <= engine::kMaxWaitSeconds, "a wait is from 0 to a day");
    } else {
        require(c.seconds == 0.0, "only a wait has seconds");
    }
    if (hasPoint(c.kind)) {
        require(std::isfinite(c.point.x) && std::isfinite(c.point.y), "a point is finite");
    } else {
        require(c.point == engine::Vec2{}, "only a touch has a point");
    }
    if (c.kind == CommandKind::Pinch) {
        require(c.amount > 0 && c.amount <= engine::kMaxGestureAmount, "a pinch's factor is above 0");
    } else if (c.kind == CommandKind::Wheel) {
        require(std::abs(c.amount) <= engine::kMaxGestureAmount, "a wheel's notches are within range");
    } else {
        require(c.amount == 0.0f, "only a pinch or a wheel has an amount");
    }
    if (c.kind != CommandKind::Key) require(c.keyCode == 0, "only a key has a key code");
    if (c.kind == CommandKind::Screenshot) {
        require(!c.path.empty(), "a screenshot has a file name");
        require(!isBlank(c.path.front()) && !isBlank(c.path.back()), "a file name is trimmed");
        for (const char ch : c.path) require(!isControl(ch), "a file name holds no control character");
    } else {
        require(c.path.empty(), "only a screenshot has a file name");
    }
}

// Every digit a float or double needs to read back the same.
std::string exactly(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

const char* wordOf(CommandKind kind) {
    switch (kind) {
        case CommandKind::Nothing:
            return "";
        case CommandKind::Wait:
            return "wait";
        case CommandKind::Tap:
            return "tap";
        case CommandKind::Down:
            return "down";
        case CommandKind::Move:
            return "move";
        case CommandKind::Up:
            return "up";
        case CommandKind::Pinch:
            return "pinch";
        case CommandKind::Wheel:
            return "wheel";
        case CommandKind::Key:
            return "key";
        case CommandKind::Background:
            return "background";
        case CommandKind::Foreground:
            return "foreground";
        case CommandKind::Screenshot:
            return "screenshot";
        case CommandKind::Store:
            return "store";
        case CommandKind::State:
            return "state";
        case CommandKind::Sync:
            return "sync";
        case CommandKind::Quit:
            return "quit";
    }
    return "";
}

// The command as a script would say it.
std::string spell(const Command& c) {
    std::string line = wordOf(c.kind);
    if (c.kind == CommandKind::Wait) line += " " + exactly(c.seconds);
    if (hasPoint(c.kind)) line += " " + exactly(c.point.x) + " " + exactly(c.point.y);
    if (hasAmount(c.kind)) line += " " + exactly(c.amount);
    if (c.kind == CommandKind::Key) line += " " + std::to_string(c.keyCode);
    if (c.kind == CommandKind::Screenshot) line += " " + c.path;
    return line;
}

void checkLine(std::string_view line) {
    const std::optional<Command> command = engine::parseCommand(line);
    const std::string text(line);
    require(sameCommand(engine::parseCommand(" \t" + text), command), "blanks before a line change nothing");
    require(sameCommand(engine::parseCommand(text + " # note"), command),
            "a comment after a line changes nothing");
    if (!command) return;
    checkFields(*command);
    require(sameCommand(engine::parseCommand(spell(*command)), command),
            "a command written back parses to the same command");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    while (!script.empty()) {
        const std::size_t newline = script.find('\n');
        checkLine(script.substr(0, newline));
        if (newline == std::string_view::npos) break;
        script.remove_prefix(newline + 1);
    }
    return 0;
}
