#include "harness_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <istream>
#include <streambuf>
#include <vector>

#include "engine/core/events.h"
#include "number_parse.h"

namespace engine {

namespace {

// The characters that part words (a script saved with CRLF line ends ends its lines in '\r').
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

struct Spelling {
    std::string_view word;
    CommandKind kind;
};

// Commands that take no argument at all.
constexpr std::array kBareCommands = {
    Spelling{"background", CommandKind::Background},
    Spelling{"foreground", CommandKind::Foreground},
    Spelling{"store", CommandKind::Store},
    Spelling{"state", CommandKind::State},
    Spelling{"sync", CommandKind::Sync},
    Spelling{"quit", CommandKind::Quit},
};

// Commands that take a design-frame point.
constexpr std::array kPointCommands = {
    Spelling{"tap", CommandKind::Tap},
    Spelling{"down", CommandKind::Down},
    Spelling{"move", CommandKind::Move},
    Spelling{"up", CommandKind::Up},
};

std::optional<Command> parseWords(const std::vector<std::string_view>& words) {
    const std::string_view name = words[0];
    const std::size_t args = words.size() - 1;
    Command command;
    for (const Spelling& s : kBareCommands) {
        if (s.word != name) continue;
        if (args != 0) return std::nullopt;
        command.kind = s.kind;
        return command;
    }
    for (const Spelling& s : kPointCommands) {
        if (s.word != name) continue;
        if (args != 2) return std::nullopt;
        auto x = parseFiniteFloat(words[1]);
        auto y = parseFiniteFloat(words[2]);
        if (!x || !y) return std::nullopt;
        command.kind = s.kind;
        command.point = {*x, *y};
        return command;
    }
    if (name == "pinch" || name == "wheel") {
        const bool pinch = name == "pinch";
        auto x = args == 3 ? parseFiniteFloat(words[1]) : std::nullopt;
        auto y = args == 3 ? parseFiniteFloat(words[2]) : std::nullopt;
        auto amount = args == 3 ? parseFiniteFloat(words[3]) : std::nullopt;
        if (!x || !y || !amount) return std::nullopt;
        const bool inRange =
            pinch ? *amount > 0 && *amount <= kMaxGestureAmount : std::abs(*amount) <= kMaxGestureAmount;
        if (!inRange) return std::nullopt;
        command.kind = pinch ? CommandKind::Pinch : CommandKind::Wheel;
        command.point = {*x, *y};
        command.amount = *amount;
        return command;
    }
    if (name == "wait") {
        auto seconds = args == 1 ? parseFinite(words[1]) : std::nullopt;
        // Also no NaN: it compares false with both bounds.
        if (!seconds || !(*seconds >= 0.0 && *seconds <= kMaxWaitSeconds)) return std::nullopt;
        command.kind = CommandKind::Wait;
        command.seconds = *seconds;
        return command;
    }
    if (name == "key") {
        if (args != 1) return std::nullopt;
        auto code = words[1] == "back" ? std::optional<int>(keys::Back) : parseInt32(words[1]);
        if (!code) return std::nullopt;
        command.kind = CommandKind::Key;
        command.keyCode = *code;
        return command;
    }
    return std::nullopt;
}

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// The file name is the rest of the line, so it may hold spaces; it is trimmed
// of the blanks that part words. A control character (a NUL would cut the
// name short when the file is opened) makes the line invalid.
std::optional<Command> parseScreenshot(std::string_view line) {
    constexpr std::string_view kWord = "screenshot";
    std::string_view rest = line.substr(line.find(kWord) + kWord.size());
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    if (rest.empty() || std::any_of(rest.begin(), rest.end(), isControl)) return std::nullopt;
    Command command;
    command.kind = CommandKind::Screenshot;
    command.path = std::string(rest);
    return command;
}

}  // namespace

std::optional<Command> parseCommand(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = splitWords(line);
    if (words.empty()) return Command{};
    if (words[0] == "screenshot") return parseScreenshot(line);
    return parseWords(words);
}

LineRead readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good()) return LineRead::End;
    try {
        for (bool any = false;; any = true) {
            const int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in.setstate(std::ios::eofbit);
                if (!any) return LineRead::End;
                break;
            }
            if (c == '\n') break;
            if (line.size() == kMaxScriptLineBytes) return LineRead::TooLong;
            line.push_back(static_cast<char>(c));
        }
    } catch (const std::ios_base::failure&) {
        // The file's buffer reports a read error (a folder, a failing disk) by throwing.
        in.setstate(std::ios::badbit);
        return LineRead::Failed;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::Line;
}

}  // namespace engine
