#include "engine/platform/main_entry.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "desktop_backend.h"
#include "headless_backend.h"
#include "run_options.h"

namespace engine {

namespace {

int runHeadlessFromOptions(const GameHooks& hooks, const RunOptions& options, const std::string& program) {
    if (options.autoplay && !hooks.autoplay) {
        std::cerr << program << ": this build has no --autoplay\n" << usageText(program);
        return 2;
    }
    if (options.script == "-") return runHeadless(hooks, options, std::cin, std::cout, std::cerr);
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << program << ": cannot read the script " << options.script << "\n" << usageText(program);
        return 2;
    }
    return runHeadless(hooks, options, script, std::cout, std::cerr);
}

}  // namespace

int runMain(int argc, char** argv, const GameHooks& hooks) {
    const std::string program = argc > 0 ? argv[0] : "casolara";
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedOptions parsed = parseRunOptions(args, hooks.booleanStoreKeys);
    if (!parsed.options) {
        std::cerr << program << ": " << parsed.error << "\n" << usageText(program);
        return 2;
    }
    const RunOptions& options = *parsed.options;
    if (options.help) {
        std::cout << usageText(program);
        return 0;
    }
    if (options.headless) return runHeadlessFromOptions(hooks, options, program);
    return runDesktop(hooks, options);
}

}  // namespace engine
