#include "run_services.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "data_folder.h"
#include "engine/services/log.h"
#include "engine/services/message_box.h"
#include "pictures_decoded_ahead.h"

#ifndef CASOLARA_DEFAULT_ASSET_DIR
// Used when the build defines no folder; it is relative to the working directory.
#define CASOLARA_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {

// The scene callback set below captures this, so the object must stay at the address where it was
// built.
RunServices::RunServices(const std::string& assetDir, const std::string& dataDir, Size framePixels,
                         std::unique_ptr<Audio> audioPlayer)
    : textures(assetDir),
      audio(std::move(audioPlayer)),
      store((std::filesystem::path(dataDir) / kSettingsFileName).string()),
      installed_(textures, audio.get(), store) {
    engine.setFrameSize(framePixels);
    // The warning alone would reach no player: the window tells them too.
    store.setSaveFailureNotice([](const std::string& reason) {
        showMessageBox(
            "Your progress cannot be saved (" + reason + "). The game will try again at your next change.",
            "Progress not saved");
    });
    // Pictures no living scene uses go with the scene that used them.
    engine.onSceneReleased = [this] { textures.releaseUnused(); };
}

RunServices::~RunServices() = default;

RunServices::Installed::Installed(TextureCache& textures, Audio* audio, SettingsStore& store) {
    TextureCache::setCurrent(&textures);
    Audio::setCurrent(audio);
    SettingsStore::setCurrent(&store);
}

// Clears the three current pointers, in the reverse of the order they were set, so that none is
// left pointing at a service that is gone.
RunServices::Installed::~Installed() {
    SettingsStore::setCurrent(nullptr);
    Audio::setCurrent(nullptr);
    TextureCache::setCurrent(nullptr);
}

// The game is told first, so its handler runs before the audio is suspended here.
void sendEnterBackground(Application& app, Audio& audio) {
    app.applicationDidEnterBackground();
    audio.setSuspended(true);
}

// Again the game comes first, and the audio resumes once its handler has returned.
void sendEnterForeground(Application& app, Audio& audio) {
    app.applicationWillEnterForeground();
    audio.setSuspended(false);
}

bool makeDirectories(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories() also returns false for a folder that was there already, so the answer
    // comes from looking at the result.
    return std::filesystem::is_directory(dir, ec);
}

std::unique_ptr<PicturesDecodedAhead> startDecodingAhead(const std::string& assetDir,
                                                         const std::vector<std::string>& fileNames) {
    // Null means there is nothing to decode ahead, and callers must allow for it.
    if (fileNames.empty()) return nullptr;
    std::vector<std::string> paths;
    for (const std::string& name : fileNames) paths.push_back(TextureCache::pathIn(assetDir, name));
    return std::make_unique<PicturesDecodedAhead>(std::move(paths));
}

std::optional<RunFolders> prepareRunFolders(const RunOptions& options, std::string& error) {
    std::optional<std::string> chosen = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (!chosen) {
        error = kNoDataDirLine;
        return std::nullopt;
    }
    std::string data = std::move(*chosen);
    if (!makeDirectories(data)) {
        error = "casolara: cannot create the data folder " + data;
        return std::nullopt;
    }
    std::string detail;
    FolderLock lock = FolderLock::acquire(data, detail);
    switch (lock.getStatus()) {
        case FolderLock::Status::Held:
            break;
        case FolderLock::Status::HeldElsewhere:
            // Two games on one folder would each save over the other's progress.
            error = "casolara: another game is running on the save folder " + data +
                    "; close it first, or give this one another --data-dir";
            return std::nullopt;
        case FolderLock::Status::Unlockable:
            warn("cannot hold the save folder %s (%s); a second game on it would not be noticed",
                 data.c_str(), detail.c_str());
            break;
    }
    return RunFolders{std::move(data),
                      options.assetDir.empty() ? CASOLARA_DEFAULT_ASSET_DIR : options.assetDir,
                      std::move(lock)};
}

}  // namespace engine
