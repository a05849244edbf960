#include "harness_script.h"

#include <array>
#include <vector>

#include "engine/core/events.h"
#include "number_parse.h"

namespace engine {

namespace {

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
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
        auto x = parseFinite(words[1]);
        auto y = parseFinite(words[2]);
        if (!x || !y) return std::nullopt;
        command.kind = s.kind;
        command.point = {static_cast<float>(*x), static_cast<float>(*y)};
        return command;
    }
    if (name == "wait") {
        auto seconds = args == 1 ? parseFinite(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0.0) return std::nullopt;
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

}  // namespace

std::optional<Command> parseCommand(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = splitWords(line);
    if (words.empty()) return Command{};
    if (words[0] == "screenshot") {
        // The file name is the rest of the line, so it may hold spaces.
        const std::size_t at = line.find("screenshot") + std::string_view("screenshot").size();
        std::string_view rest = line.substr(at);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        if (rest.empty()) return std::nullopt;
        Command command;
        command.kind = CommandKind::Screenshot;
        command.path = std::string(rest);
        return command;
    }
    return parseWords(words);
}

}  // namespace engine
