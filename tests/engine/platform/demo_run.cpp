/*
 * Prepares a folder of generated assets and runs the headless harness on it within the test
 * process. The DemoFolder constructor writes the pictures; run() then joins the folder's paths
 * with the caller's arguments, parses them, and feeds the script to runHeadless() through string
 * streams. The captured text goes back in a DemoRunResult, whose query methods split it into lines
 * on each call.
 */
#include "demo_run.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "demo_app.h"
#include "headless_backend.h"
#include "run_options.h"

namespace engine::testing_support {

void writeSolidPng(const std::filesystem::path& path, int w, int h, Color3B c) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));
    // The outcome is kept until the surface has been freed, so a failed save releases it too
    // before throwing.
    const int failed = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (failed) throw std::runtime_error(IMG_GetError());
}

namespace {

// A final line without a line end is included, and a trailing line end adds no empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// Everything up to the first tab is taken as the time stamp, and lines without a tab are skipped.
// Later tabs stay in the text, and an empty prefix returns all stamped lines.
std::vector<std::string> DemoRunResult::linesOf(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(out)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string rest = line.substr(tab + 1);
        if (rest.rfind(prefix, 0) == 0) found.push_back(rest);
    }
    return found;
}

bool DemoRunResult::hasLine(const std::string& wanted) const {
    for (const std::string& line : splitLines(out))
        if (line == wanted) return true;
    return false;
}

// The folder must exist before the first picture is saved, because a failed save throws and ends
// construction.
DemoFolder::DemoFolder() {
    std::filesystem::create_directories(assets());
    writeSolidPng(assets() / "demo_bg.png", 4, 4, kBackgroundColour);
    writeSolidPng(assets() / "demo_button.png", 200, 80, kButtonColour);
    writeSolidPng(assets() / "demo_star.png", 32, 32, {250, 220, 40});
    const std::filesystem::path font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
    // Passing an error code keeps a missing font from throwing, so the folder can still be used
    // without it.
    std::error_code ec;
    std::filesystem::copy_file(font, assets() / "HO_arialbd.ttf", ec);  // without it the label draws nothing
}

DemoRunResult DemoFolder::run(const std::vector<std::string>& args, const std::string& script) const {
    return run(args, script, demo::makeDemoHooks());
}

DemoRunResult DemoFolder::run(const std::vector<std::string>& args, const std::string& script,
                              const GameHooks& hooks) const {
    std::vector<std::string> all = {"--headless", "--assets", assets().string(), "--data-dir",
                                    data().string()};
    all.insert(all.end(), args.begin(), args.end());
    const ParsedOptions parsed = parseRunOptions(all, hooks.booleanStoreKeys);
    // Bad arguments throw instead of returning a result, so a mistake in a test is not taken for
    // an exit code of the run.
    if (!parsed.options) throw std::runtime_error("bad test options: " + parsed.error);
    std::istringstream in(script);
    std::ostringstream out, err;
    DemoRunResult result;
    result.exitCode = runHeadless(hooks, *parsed.options, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace engine::testing_support
