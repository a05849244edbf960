#include "run_options.h"

#include <algorithm>
#include <set>
#include <utility>

#include "number_parse.h"

namespace engine {

namespace {

// What an option writes into.
struct Reading {
    RunOptions& options;
    const std::vector<std::string>& booleanKeys;
};
// Sets what an option sets from its argument ("" for a flag); false when the
// argument is bad.
using Apply = bool (*)(Reading& into, const std::string& argument);

// Where an option may be given.
enum class Use {
    Anywhere,    // in the window and with --headless
    WindowOnly,  // not with --headless
    Harness,     // only with --headless
};

// How one line of the usage text shows an option.
enum class Shown {
    No,
    Yes,       // in brackets
    EndsLine,  // in brackets, the next one on a new line
    Bare,      // as it is: the option that makes the line's way of running
};

struct Option {
    const char* name;
    const char* argument;  // how the usage names it; null for a flag
    Apply apply;
    Use use;
    // The usage's lines: the window's, the ones that print and quit, the harness's.
    Shown inWindowUsage, inPrintUsage, inHarnessUsage;
    const char* needs = nullptr;      // the option this one is given only with (shown inside its brackets)
    bool repeats = false;             // each one adds to the others (shown with "...")
    const char* shortName = nullptr;  // the same option in one letter (shown as "-h|--help")
};

template <bool RunOptions::*Flag>
bool setFlag(Reading& into, const std::string&) {
    into.options.*Flag = true;
    return true;
}

template <std::string RunOptions::*Text>
bool setText(Reading& into, const std::string& argument) {
    if (argument.empty()) return false;
    into.options.*Text = argument;
    return true;
}

bool setWindow(Reading& into, const std::string& argument) {
    const auto x = argument.find('x');
    if (x == std::string::npos) return false;
    auto w = parseInt32(std::string_view(argument).substr(0, x));
    auto h = parseInt32(std::string_view(argument).substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return false;
    into.options.width = *w;
    into.options.height = *h;
    return true;
}

bool setSeed(Reading& into, const std::string& argument) {
    auto n = parseInt64(argument);
    if (!n || *n < 0 || *n > 0xffffffffLL) return false;
    into.options.seed = static_cast<std::uint32_t>(*n);
    return true;
}

bool setEpoch(Reading& into, const std::string& argument) {
    auto n = parseInt64(argument);
    if (!n || *n < 0) return false;
    into.options.epoch = *n;
    return true;
}

bool setMonkey(Reading& into, const std::string& argument) {
    auto n = parseInt64(argument);
    if (!n || *n < 1) return false;
    into.options.monkey = static_cast<double>(*n);
    return true;
}

bool setRounds(Reading& into, const std::string& argument) {
    auto n = parseInt32(argument);
    if (!n || *n < 1) return false;
    into.options.rounds = *n;
    return true;
}

// KEY=VALUE: true/false, or a number (1/0 for a key that holds a boolean).
bool addStore(Reading& into, const std::string& argument) {
    const auto eq = argument.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    StoreSeed seed;
    seed.key = argument.substr(0, eq);
    const std::string value = argument.substr(eq + 1);
    const auto& keys = into.booleanKeys;
    const bool boolKey = std::find(keys.begin(), keys.end(), seed.key) != keys.end();
    if (value == "true" || value == "false") {
        seed.isBool = true;
        seed.value = value == "true";
    } else if (auto number = parseInt32(value)) {
        if (boolKey && *number != 0 && *number != 1) return false;
        seed.isBool = boolKey;
        seed.value = *number;
    } else {
        return false;
    }
    into.options.stores.push_back(seed);
    return true;
}

using enum Shown;
// Every option, in the order the usage shows them: name, argument, what it
// sets, where it may be given, how the window's, the printing and the
// harness's usage lines show it, and what it needs.
const Option kOptions[] = {
    {"--help", nullptr, setFlag<&RunOptions::help>, Use::Anywhere, No, Bare, No, nullptr, false, "-h"},
    {"--version", nullptr, setFlag<&RunOptions::version>, Use::Anywhere, No, Bare, No},
    {"--headless", nullptr, setFlag<&RunOptions::headless>, Use::Anywhere, No, No, Bare},
    {"--script", "FILE|-", setText<&RunOptions::script>, Use::Harness, No, No, Yes},
    {"--data-dir", "DIR", setText<&RunOptions::dataDir>, Use::Anywhere, Yes, No, Yes},
    {"--assets", "DIR", setText<&RunOptions::assetDir>, Use::Anywhere, Yes, No, Yes},
    {"--window", "WxH", setWindow, Use::Anywhere, Yes, No, EndsLine},
    {"--quit-after-first-frame", nullptr, setFlag<&RunOptions::quitAfterFirstFrame>, Use::WindowOnly,
     EndsLine, No, No},
    {"--seed", "N", setSeed, Use::Harness, No, No, Yes},
    {"--epoch", "SECONDS", setEpoch, Use::Harness, No, No, Yes},
    {"--trace", nullptr, setFlag<&RunOptions::trace>, Use::Harness, No, No, Yes},
    {"--draw-every-frame", nullptr, setFlag<&RunOptions::drawEveryFrame>, Use::Harness, No, No, Yes},
    {"--plain-render", nullptr, setFlag<&RunOptions::plainRender>, Use::Harness, No, No, EndsLine},
    {"--full-redraw", nullptr, setFlag<&RunOptions::fullRedraw>, Use::Anywhere, Yes, No, EndsLine},
    {"--kept-picture", nullptr, setFlag<&RunOptions::keptPicture>, Use::Anywhere, Yes, No, No},
    {"--report-frames", nullptr, setFlag<&RunOptions::reportFrames>, Use::Anywhere, Yes, No, No},
    {"--store", "KEY=VALUE", addStore, Use::Harness, No, No, Yes, nullptr, true},
    {"--autoplay", nullptr, setFlag<&RunOptions::autoplay>, Use::Harness, No, No, Yes},
    {"--rounds", "N", setRounds, Use::Harness, No, No, Yes, "--autoplay"},
    {"--shots", "DIR", setText<&RunOptions::shots>, Use::Harness, No, No, Yes, "--autoplay"},
    {"--monkey", "SECONDS", setMonkey, Use::Harness, No, No, Yes, "--autoplay"},
};

const Option* findOption(const std::string& name) {
    for (const Option& option : kOptions)
        if (name == option.name || (option.shortName && name == option.shortName)) return &option;
    return nullptr;
}

class Parser {
public:
    Parser(const std::vector<std::string>& arguments, const std::vector<std::string>& booleanStoreKeys)
        : args(arguments), reading{options, booleanStoreKeys} {}

    ParsedOptions run() {
        while (next < args.size()) {
            const std::string option = args[next++];
            if (!parseOne(option)) return {std::nullopt, error};
        }
        if (!options.headless && givenAny(Use::Harness))
            return {std::nullopt, "the harness options need --headless"};
        for (const Option& o : kOptions)
            if (options.headless && o.use == Use::WindowOnly && given.contains(o.name))
                return {std::nullopt, std::string(o.name) + " is for the window, not --headless"};
        for (const Option& o : kOptions)
            if (o.needs && given.contains(o.name) && !given.contains(o.needs))
                return {std::nullopt, std::string(o.name) + " needs " + o.needs};
        if (options.autoplay && options.script != "-")
            return {std::nullopt, "--autoplay plays by itself and takes no --script"};
        return {options, ""};
    }

private:
    const std::vector<std::string>& args;
    std::size_t next = 0;
    RunOptions options;
    Reading reading;
    std::set<std::string> given;
    std::string error;

    bool givenAny(Use use) const {
        return std::any_of(std::begin(kOptions), std::end(kOptions),
                           [&](const Option& o) { return o.use == use && given.contains(o.name); });
    }

    // One option and its argument; false (with `error` set) when it is bad.
    bool parseOne(const std::string& name) {
        const Option* option = findOption(name);
        if (!option) {
            error = "unknown option " + name;
            return false;
        }
        std::string argument;
        if (option->argument) {
            if (next >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            argument = args[next++];
        }
        given.insert(option->name);
        if (!option->apply(reading, argument)) {
            error = "bad value for " + name + ": '" + argument + "'";
            return false;
        }
        return true;
    }
};

// One line of the usage: the options it shows, one after the other; an
// option's dependants inside its brackets.
std::string usageLine(Shown Option::*line, const char* between) {
    std::string text;
    const Option* last = nullptr;
    for (const Option& o : kOptions) {
        if (o.*line == No || o.needs) continue;
        std::string shown = o.shortName ? std::string(o.shortName) + "|" + o.name : o.name;
        if (o.argument) shown += std::string(" ") + o.argument;
        for (const Option& d : kOptions)
            if (d.needs && d.needs == std::string(o.name) && d.*line != No)
                shown += std::string(" [") + d.name + " " + d.argument + "]";
        if (o.*line != Bare) shown = "[" + shown + "]" + (o.repeats ? "..." : "");
        if (last) text += last->*line == EndsLine ? "\n                " : between;
        text += shown;
        last = &o;
    }
    return text;
}

}  // namespace

ParsedOptions parseRunOptions(const std::vector<std::string>& args,
                              const std::vector<std::string>& booleanKeys) {
    return Parser(args, booleanKeys).run();
}

std::string usageText(const std::string& program) {
    // The window's, the ones that print and quit, the harness's; the second
    // one's options are alternatives.
    const std::pair<Shown Option::*, const char*> lines[] = {
        {&Option::inWindowUsage, " "}, {&Option::inPrintUsage, " | "}, {&Option::inHarnessUsage, " "}};
    std::string text;
    std::string start = "usage: ";
    for (const auto& [line, between] : lines) {
        text += start + program + " " + usageLine(line, between) + "\n";
        start = "       ";
    }
    return text +
           "Without --headless the game opens a window (it needs a display).\n"
           "-h, --help prints this; --version the game's name and version.\n"
           "Script commands: wait S, tap X Y, down X Y, move X Y, up X Y, key back, key N,\n"
           "background, foreground, screenshot FILE, store, state, sync, quit.\n";
}

}  // namespace engine
