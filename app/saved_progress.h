#pragma once
// The progress model (progress/progress.h) over the engine: the settings
// store and the log adapted to the model's two interfaces, and the start-up's
// load of the running game's progress.

#include "progress/progress_keys.h"
#include "progress/progress_store.h"

namespace engine {
class SettingsStore;
}

/// `store` (borrowed, outlives this) as the progress's store.
class SettingsProgressStore : public ProgressStore {
public:
    explicit SettingsProgressStore(engine::SettingsStore& store) : store_(store) {}

    std::map<std::string, std::string> entries() const override;
    std::int32_t readInteger(const std::string& key) const override;
    void writeInteger(const std::string& key, std::int32_t value) override;
    void writeBool(const std::string& key, bool value) override;
    void flush() override;

private:
    engine::SettingsStore& store_;
};

/// The running game's store (engine::SettingsStore::current() at each call)
/// as the progress's store: what the screens hand the model's operations.
ProgressStore& progressStore();
/// The engine's log as the progress's log.
ProgressLog& engineProgressLog();

/// Seeds `store` on the first run and loads the running game's progress
/// (Game_Progress) from it, as Progress::seedAndLoad says.
void seedAndLoadProgress(engine::SettingsStore& store);
