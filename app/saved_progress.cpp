#include "app/saved_progress.h"

#include "app/game_state.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace {

// Asks for the current store at every call: a test stage or a new game may
// have set another since the last one.
class CurrentSettingsStore : public ProgressStore {
public:
    std::map<std::string, std::string> entries() const override { return adapted().entries(); }
    std::int32_t readInteger(const std::string& key) const override { return adapted().readInteger(key); }
    void writeInteger(const std::string& key, std::int32_t value) override {
        adapted().writeInteger(key, value);
    }
    void writeBool(const std::string& key, bool value) override { adapted().writeBool(key, value); }
    void flush() override { adapted().flush(); }

private:
    static SettingsProgressStore adapted() {
        return SettingsProgressStore(*engine::SettingsStore::current());
    }
};

class EngineProgressLog : public ProgressLog {
public:
    void log(const std::string& line) override { engine::log("%s", line.c_str()); }
    void warn(const std::string& line) override { engine::warn("%s", line.c_str()); }
};

}  // namespace

std::map<std::string, std::string> SettingsProgressStore::entries() const {
    return store_.entries();
}

std::int32_t SettingsProgressStore::readInteger(const std::string& key) const {
    return store_.getIntegerForKey(key);
}

void SettingsProgressStore::writeInteger(const std::string& key, std::int32_t value) {
    store_.setIntegerForKey(key, value);
}

void SettingsProgressStore::writeBool(const std::string& key, bool value) {
    store_.setBoolForKey(key, value);
}

// A failed flush is the store's to tell the player of (its save-failure notice).
void SettingsProgressStore::flush() {
    store_.flush();
}

ProgressStore& progressStore() {
    static CurrentSettingsStore store;
    return store;
}

ProgressLog& engineProgressLog() {
    static EngineProgressLog log;
    return log;
}

void seedAndLoadProgress(engine::SettingsStore& store) {
    SettingsProgressStore adapted(store);
    Game_Progress.seedAndLoad(adapted);
}
