// The desktop and headless entry: the engine parses the command line, the
// game supplies its one application object and its harness state.
#include <cstdlib>
#include <filesystem>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "autoplay/monkey.h"
#include "autoplay/player.h"
#include "engine/platform/main_entry.h"
#include "engine/services/settings_store.h"
#include "program/game_app.h"
#include "program/picture_atlases.h"
#include "program/state_report.h"
#include "progress/progress_keys.h"

namespace {

// The pictures are decoded on worker threads and freed on the main one: with
// a heap of their own each, every worker's heap keeps the most it ever held,
// and the game's resident size climbs room after room (by some 15 MB). One
// heap for all reuses what the last pictures left; the workers allocate a few
// large blocks a picture, so they hardly wait for one another.
void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    shareOneHeap();
    engine::GameHooks hooks;
    hooks.createApp = [] { return std::make_unique<Game_App>(); };
    hooks.reportState = reportGameState;
    // The bot checks the saves in the settings file itself, as they lie on disk.
    hooks.autoplay = [](engine::HarnessControl& control, const engine::AutoplayOptions& options) {
        const std::string storeFile = engine::SettingsStore::current()->getPath();
        if (options.monkeySeconds > 0)
            return autoplay::Monkey(control, options.seed, options.monkeySeconds, storeFile).run();
        if (!options.shotsFolder.empty()) std::filesystem::create_directories(options.shotsFolder);
        autoplay::Player player(control, {options.seed, options.shotsFolder, 600, storeFile});
        return player.play();
    };
    hooks.firstPictures = firstScreenPictures();
    hooks.booleanStoreKeys = {kSeededKey};
    hooks.version = "Casolara " CASOLARA_VERSION;
    return engine::runMain(argc, argv, hooks);
}
