#pragma once
// The program's command line.
//
//   casolara [--data-dir DIR] [--assets DIR] [--window WxH]        a desktop window
//   casolara -h|--help, casolara --version                          the usage, the version
//   casolara --headless [harness options]                           the script harness
//   casolara --headless --autoplay [--rounds N] [harness options]   the player bot

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One `--store KEY=VALUE`: what an earlier run would have saved.
struct StoreSeed {
    std::string key;
    bool isBool = false;
    std::int32_t value = 0;  // 0/1 for a boolean
};

struct RunOptions {
    bool headless = false;
    bool help = false;         // -h, --help: the usage
    bool version = false;      // --version: the game's name and version
    std::string script = "-";  // "-" = standard input
    std::string dataDir;       // empty = the user's data folder
    std::string assetDir;      // empty = the built pack
    int width = 1024, height = 768;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> epoch;
    bool trace = false;
    bool drawEveryFrame = false;
    /// Draw without the renderer's shortcuts and atlases: the reference pictures
    /// the screenshot tests compare the game's own with.
    bool plainRender = false;
    /// Draw every frame whole, even where nothing or little changed (the
    /// reference that redrawing only the changes is compared with).
    bool fullRedraw = false;
    /// The window draws into a picture kept offscreen and copies it onto the
    /// window for each frame, even where the window's buffer keeps its pixels
    /// over a swap: the way a window whose buffer keeps nothing is drawn.
    bool keptPicture = false;
    /// The window prints "frames N shown S presented P" on standard error once
    /// a second: how many frames ran, were to be shown, were drawn and presented.
    bool reportFrames = false;
    std::vector<StoreSeed> stores;
    bool autoplay = false;
    int rounds = 1;
    std::string shots;  // where the player bot writes its screenshots (none when empty)
    double monkey = 0;  // --monkey SECONDS: random play for that long instead (0: none)
    /// The window prints "first frame" and quits once its first frame is shown
    /// (how long the window takes to come up, for the start-up benchmark).
    bool quitAfterFirstFrame = false;
};

struct ParsedOptions {
    std::optional<RunOptions> options;  // empty when the command line is bad
    std::string error;                  // what was wrong, for the usage message
};

/// `args` without the program name. `booleanKeys` are the store keys that
/// hold booleans: for them "1"/"0" mean true/false.
ParsedOptions parseRunOptions(const std::vector<std::string>& args,
                              const std::vector<std::string>& booleanKeys);

std::string usageText(const std::string& program);

}  // namespace engine
