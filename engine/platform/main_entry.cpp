#include "engine/platform/main_entry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "asset_location.h"
#include "desktop_backend.h"
#include "headless_backend.h"
#include "run_options.h"
#ifdef __EMSCRIPTEN__
#include "web_backend.h"
#endif

namespace engine {

namespace {

// One game in a child process of its own, so that each starts as a fresh
// install would (the game's state is the process's); its exit code.
int runRoundInChild(const GameHooks& hooks, const RunOptions& round) {
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        const int code = runHeadless(hooks, round, std::cin, std::cout, std::cerr);
        std::cout.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// `--autoplay --rounds N`: N games in a row, each on a fresh store: in
// DIR/round-K with --data-dir (kept to look at), else in a temporary folder.
int runAutoplayRounds(const GameHooks& hooks, const RunOptions& options) {
    namespace fs = std::filesystem;
    const bool keep = !options.dataDir.empty();
    fs::path base = options.dataDir;
    if (!keep) {
        std::string pattern = (fs::temp_directory_path() / "casolara-rounds-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 1;
        base = pattern;
    }
    int failed = 0, first = 0;
    for (int k = 1; k <= options.rounds; ++k) {
        RunOptions round = options;
        round.rounds = 1;
        round.dataDir = (base / ("round-" + std::to_string(k))).string();
        std::error_code ec;
        fs::remove_all(round.dataDir, ec);
        const int code = runRoundInChild(hooks, round);
        if (code != 0 && failed++ == 0) first = code;
    }
    if (!keep) fs::remove_all(base);
    if (failed > 0) std::cerr << "casolara: " << failed << " of " << options.rounds << " rounds failed\n";
    return first;
}

int runHeadlessFromOptions(const GameHooks& hooks, const RunOptions& options, const std::string& program) {
    if (options.autoplay && !hooks.autoplay) {
        std::cerr << program << ": this build has no --autoplay\n" << usageText(program);
        return 2;
    }
    if (options.autoplay && options.rounds > 1) return runAutoplayRounds(hooks, options);
    if (options.script == "-") return runHeadless(hooks, options, std::cin, std::cout, std::cerr);
    std::ifstream script(options.script);
    // A folder opens as a file would, and then reads as an empty script.
    std::error_code ec;
    if (!script || std::filesystem::is_directory(options.script, ec)) {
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
    RunOptions options = *parsed.options;
    if (options.assetDir.empty()) options.assetDir = defaultAssetDir();
    if (options.help) {
        std::cout << usageText(program);
        return 0;
    }
    if (options.version) {
        std::cout << (hooks.version.empty() ? std::filesystem::path(program).filename().string()
                                            : hooks.version)
                  << "\n";
        return 0;
    }
    if (options.headless) return runHeadlessFromOptions(hooks, options, program);
#ifdef __EMSCRIPTEN__
    return runWeb(hooks, options);  // the page's canvas is the window
#else
    return runDesktop(hooks, options);
#endif
}

}  // namespace engine
