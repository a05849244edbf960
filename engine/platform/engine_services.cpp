/*
 * Builds the services a run shares and publishes them as the current ones while the object lives.
 * It also settles the folders those services are built from, so prepareRunFolders has to run
 * first. The two send functions pass a change between background and foreground to the app and
 * then to the audio.
 */
#include "engine_services.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef CASOLARA_DEFAULT_ASSET_DIR
#define CASOLARA_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {

// installed_ must be declared after the services it publishes, so that they exist before it and
// outlive it.
EngineServices::EngineServices(const std::string& assetDir, const std::string& dataDir, Size framePixels,
                               std::unique_ptr<Audio> audioPlayer)
    : textures(assetDir),
      audio(std::move(audioPlayer)),
      store((std::filesystem::path(dataDir) / kSettingsFileName).string()),
      installed_(textures, audio.get(), store) {
    engine.setFrameSize(framePixels);
    // Pictures no living scene uses go with the scene that used them.
    engine.onSceneReleased = [this] { textures.releaseUnused(); };
}

EngineServices::~EngineServices() = default;

EngineServices::Installed::Installed(TextureCache& textures, Audio* audio, SettingsStore& store) {
    TextureCache::setCurrent(&textures);
    Audio::setCurrent(audio);
    SettingsStore::setCurrent(&store);
}

EngineServices::Installed::~Installed() {
    SettingsStore::setCurrent(nullptr);
    Audio::setCurrent(nullptr);
    TextureCache::setCurrent(nullptr);
}

// The app's handler runs before the audio is suspended; on the way back it runs while the audio is
// still suspended.
void sendEnterBackground(Application& app, Audio& audio) {
    app.applicationDidEnterBackground();
    audio.setSuspended(true);
}

void sendEnterForeground(Application& app, Audio& audio) {
    app.applicationWillEnterForeground();
    audio.setSuspended(false);
}

std::string defaultDataDir() {
    namespace fs = std::filesystem;
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. Without HOME either, the result
    // is ./.local/share/casolara.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "casolara").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "casolara").string();
}

bool makeDirectories(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by what is there afterwards.
    return std::filesystem::is_directory(dir, ec);
}

std::optional<RunFolders> prepareRunFolders(const RunOptions& options, std::string& error) {
    RunFolders folders{options.dataDir.empty() ? defaultDataDir() : options.dataDir,
                       options.assetDir.empty() ? CASOLARA_DEFAULT_ASSET_DIR : options.assetDir};
    if (!makeDirectories(folders.data)) {
        error = "casolara: cannot create the data folder " + folders.data;
        return std::nullopt;
    }
    return folders;
}

}  // namespace engine
