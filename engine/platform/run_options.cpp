/*
 * Reads the command line into a RunOptions or an error text. A Parser goes over the arguments
 * once: run() hands each option to parseOne(), which sets a flag or takes and checks the value
 * that follows, and the first bad one ends the run with its message. Rules that tie options to
 * each other are checked after the last argument.
 */
#include "run_options.h"

#include <algorithm>
#include <map>
#include <set>

#include "number_parse.h"

namespace engine {

namespace {

// Good for one run(): next, options and the two marks are not reset. It keeps references to both
// lists, which must outlive it.
class Parser {
public:
    Parser(const std::vector<std::string>& arguments, const std::vector<std::string>& booleanStoreKeys)
        : args(arguments), booleanKeys(booleanStoreKeys) {}

    ParsedOptions run() {
        while (next < args.size()) {
            const std::string option = args[next++];
            if (!parseOne(option)) return {std::nullopt, error};
        }
        // Checked after the loop so that order does not matter: "--trace --headless" is as good as
        // "--headless --trace".
        if (usedHarnessOption && !options.headless)
            return {std::nullopt, "the harness options need --headless"};
        if (options.quitAfterFirstFrame && options.headless)
            return {std::nullopt, "--quit-after-first-frame is for the window, not --headless"};
        // A mark of its own is needed because "--rounds 1" leaves options.rounds at its default.
        if (roundsGiven && !options.autoplay) return {std::nullopt, "--rounds needs --autoplay"};
        // Here and for --monkey the value itself shows that the option was given, as parseOne()
        // refuses an empty folder and a time below 1.
        if (!options.shots.empty() && !options.autoplay) return {std::nullopt, "--shots needs --autoplay"};
        if (options.monkey > 0 && !options.autoplay) return {std::nullopt, "--monkey needs --autoplay"};
        if (options.autoplay && options.script != "-")
            return {std::nullopt, "--autoplay plays by itself and takes no --script"};
        return {options, ""};
    }

private:
    const std::vector<std::string>& args;
    const std::vector<std::string>& booleanKeys;
    // Index of the first argument not yet read; both run() and takeValue() move it on.
    std::size_t next = 0;
    RunOptions options;
    std::string error;
    // Set by an option that needs --headless, and looked at only when all arguments are read.
    bool usedHarnessOption = false;
    bool roundsGiven = false;

    // Takes the next argument whatever it looks like, so "--script -" works, and "--script
    // --trace" names a script called "--trace". Only the end of the list counts as a missing
    // value.
    std::optional<std::string> takeValue(const std::string& option) {
        if (next >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        return args[next++];
    }

    // "1024x768" splits at index 4 into "1024" and "768". Only the first 'x' splits, so "1x2x3"
    // leaves "2x3" for the height, which parseInt32() refuses.
    bool parseWindow(const std::string& text) {
        const auto x = text.find('x');
        if (x == std::string::npos) return false;
        auto w = parseInt32(std::string_view(text).substr(0, x));
        auto h = parseInt32(std::string_view(text).substr(x + 1));
        // Each side must be 1 to 16384; options keeps its old size when either is bad.
        if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return false;
        options.width = *w;
        options.height = *h;
        return true;
    }

    // The key ends at the first '=' and may not be empty: "coins=5" gives key "coins" and value 5,
    // while "=5" is refused.
    bool parseStore(const std::string& text) {
        const auto eq = text.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        StoreSeed seed;
        seed.key = text.substr(0, eq);
        const std::string value = text.substr(eq + 1);
        const bool boolKey = std::find(booleanKeys.begin(), booleanKeys.end(), seed.key) != booleanKeys.end();
        // The words true and false make a boolean of any key, listed in booleanKeys or not.
        if (value == "true" || value == "false") {
            seed.isBool = true;
            seed.value = value == "true";
        } else if (auto number = parseInt32(value)) {
            // For a key in booleanKeys "1" is stored as true and "2" is refused; for another key
            // both are plain integers.
            if (boolKey && *number != 0 && *number != 1) return false;
            seed.isBool = boolKey;
            seed.value = *number;
        } else {
            return false;
        }
        // Seeds are kept in the order given, and a key given twice is in the list twice.
        options.stores.push_back(seed);
        return true;
    }

    // One option; false (with `error` set) when it is bad.
    bool parseOne(const std::string& option) {
        using Flag = bool RunOptions::*;
        // Maps each flag to the member it sets. A new flag goes here, and also in windowFlags if
        // it may be used without --headless.
        static const std::map<std::string, Flag> flags = {
            {"--headless", &RunOptions::headless},
            {"--trace", &RunOptions::trace},
            {"--draw-every-frame", &RunOptions::drawEveryFrame},
            {"--plain-render", &RunOptions::plainRender},
            {"--full-redraw", &RunOptions::fullRedraw},
            {"--kept-picture", &RunOptions::keptPicture},
            {"--report-frames", &RunOptions::reportFrames},
            {"--autoplay", &RunOptions::autoplay},
            {"--help", &RunOptions::help},
            {"-h", &RunOptions::help},
            {"--version", &RunOptions::version},
            {"--quit-after-first-frame", &RunOptions::quitAfterFirstFrame},
        };
        static const std::set<std::string> windowFlags = {"--headless",
                                                          "--help",
                                                          "-h",
                                                          "--version",
                                                          "--full-redraw",
                                                          "--kept-picture",
                                                          "--report-frames",
                                                          "--quit-after-first-frame"};
        if (auto flag = flags.find(option); flag != flags.end()) {
            options.*(flag->second) = true;
            // The |= keeps a mark that an earlier option set.
            usedHarnessOption |= !windowFlags.contains(option);
            return true;
        }
        if (option == "--data-dir" || option == "--assets" || option == "--window") {
            auto value = takeValue(option);
            if (!value) return false;
            if (option == "--data-dir") options.dataDir = *value;
            if (option == "--assets") options.assetDir = *value;
            if (option == "--window" && !parseWindow(*value)) return fail(option, *value);
            // An empty folder is refused because in RunOptions an empty string stands for the
            // default one.
            if (value->empty()) return fail(option, *value);
            return true;
        }
        static const std::set<std::string> harnessValues = {"--script", "--seed",  "--epoch", "--store",
                                                            "--rounds", "--shots", "--monkey"};
        // Tested before a value is taken, so a mistyped last option is reported as unknown and not
        // as lacking a value.
        if (!harnessValues.contains(option)) {
            error = "unknown option " + option;
            return false;
        }
        auto value = takeValue(option);
        if (!value) return false;
        usedHarnessOption = true;
        if (option == "--script") {
            if (value->empty()) return fail(option, *value);
            options.script = *value;
        } else if (option == "--seed") {
            // Read as 64 bits because the seed may be as large as 4294967295, which an int32
            // cannot hold.
            auto n = parseInt64(*value);
            if (!n || *n < 0 || *n > 0xffffffffLL) return fail(option, *value);
            options.seed = static_cast<std::uint32_t>(*n);
        } else if (option == "--epoch") {
            auto n = parseInt64(*value);
            if (!n || *n < 0) return fail(option, *value);
            options.epoch = *n;
        } else if (option == "--monkey") {
            auto n = parseInt64(*value);
            // At least 1, since 0 in options.monkey means no random play.
            if (!n || *n < 1) return fail(option, *value);
            options.monkey = static_cast<double>(*n);
        } else if (option == "--shots") {
            if (value->empty()) return fail(option, *value);
            options.shots = *value;
        } else if (option == "--store") {
            if (!parseStore(*value)) return fail(option, *value);
        } else {
            // Only --rounds is left here: a name added to harnessValues needs a branch of its own
            // above.
            auto n = parseInt32(*value);
            if (!n || *n < 1) return fail(option, *value);
            options.rounds = *n;
            roundsGiven = true;
        }
        return true;
    }

    // Returns false in every case, so that a caller can set the error and give up in one
    // statement.
    bool fail(const std::string& option, const std::string& value) {
        error = "bad value for " + option + ": '" + value + "'";
        return false;
    }
};

}  // namespace

ParsedOptions parseRunOptions(const std::vector<std::string>& args,
                              const std::vector<std::string>& booleanKeys) {
    return Parser(args, booleanKeys).run();
}

std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [--data-dir DIR] [--assets DIR] [--window WxH] [--quit-after-first-frame]\n"
           "                [--full-redraw] [--kept-picture] [--report-frames]\n"
           "       " +
           program +
           " -h|--help | --version\n"
           "       " +
           program +
           " --headless [--script FILE|-] [--data-dir DIR] [--assets DIR] [--window WxH]\n"
           "                [--seed N] [--epoch SECONDS] [--trace] [--draw-every-frame] [--plain-render]\n"
           "                [--full-redraw]\n"
           "                [--store KEY=VALUE]... [--autoplay [--rounds N] [--shots DIR] [--monkey "
           "SECONDS]]\n"
           "Without --headless the game opens a window (it needs a display).\n"
           "-h, --help prints this; --version the game's name and version.\n"
           "Script commands: wait S, tap X Y, down X Y, move X Y, up X Y, key back, key N,\n"
           "background, foreground, screenshot FILE, store, state, sync, quit.\n";
}

}  // namespace engine
