#pragma once
// The services a run installs: made in launch order and installed as
// the "current" instances (Engine, Renderer, TextureCache, Audio, SettingsStore).
// The GL context must be current before this is built and outlive it (the
// scene graph's textures are freed when the Engine goes, first).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/services/audio.h"
#include "engine/services/folder_lock.h"
#include "engine/services/settings_store.h"
#include "run_options.h"

namespace engine {

/// The settings file inside the data folder.
inline constexpr const char* kSettingsFileName = "settings.txt";

class RunServices {
public:
    RunServices(const std::string& assetDir, const std::string& dataDir, Size framePixels,
                std::unique_ptr<Audio> audio);
    ~RunServices();
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    Renderer renderer;
    TextureCache textures;
    std::unique_ptr<Audio> audio;
    SettingsStore store;

private:
    // Installs the services above as the current ones, and uninstalls them
    // only once the engine (below) has gone with its scenes: a scene that
    // saves or plays something as it goes still finds them.
    struct Installed {
        Installed(TextureCache& textures, Audio* audio, SettingsStore& store);
        ~Installed();
    } installed_;

public:
    Engine engine;  // last, so that it goes first
};

/// The lifecycle notifications as the platform sends them: the app is told,
/// and all audio is paused while in the background (resumed on return).
void sendEnterBackground(Application& app, Audio& audio);
void sendEnterForeground(Application& app, Audio& audio);

/// Creates `dir` and its parents; false when it cannot.
bool makeDirectories(const std::string& dir);

/// Starts decoding the first screen's pictures (`fileNames` in `assetDir`) on
/// worker threads, for RunServices::textures to take once the GL is up.
std::unique_ptr<PicturesDecodedAhead> startDecodingAhead(const std::string& assetDir,
                                                         const std::vector<std::string>& fileNames);

/// Where a run keeps its store and finds its pack.
struct RunFolders {
    std::string data;    // --data-dir, else defaultDataDir() (data_folder.h)
    std::string assets;  // --assets, else the pack the build made
    FolderLock lock;     // the data folder, held by this game for the whole run
};
/// The folders of a run, with the data folder created and held; nothing when
/// there is none to use (no absolute home anywhere), it cannot be created or
/// another game holds it (then nothing in it was touched), and `error` then
/// holds the line to print.
std::optional<RunFolders> prepareRunFolders(const RunOptions& options, std::string& error);

}  // namespace engine
