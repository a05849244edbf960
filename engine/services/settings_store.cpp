#include "engine/services/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "durable_file.h"
#include "engine/services/log.h"
#include "settings_format.h"

namespace engine {
namespace {

constexpr const char* kCorruptSuffix = ".corrupt-";
constexpr const char* kTempInfix = ".tmp-";

SettingsStore*& currentStore() {
    static SettingsStore* store = nullptr;
    return store;
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A flush killed between creating its temporary file and the rename leaves
// the temporary behind; it never holds the store's state, so it goes.
void removeLeftoverTempFiles(const std::string& path) {
    const std::string prefix = fileNameOf(path) + kTempInfix;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) std::filesystem::remove(entry.path(), error);
    }
}

struct FileRead {
    bool missing = false;
    std::string text;
    std::string error;  ///< why the file cannot be used; empty when it was read
};

FileRead readWholeFile(const std::string& path) {
    FileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)  // no file, or not even its folder
            result.missing = true;
        else
            result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > kMaxSettingsFileBytes) {
        result.error = "larger than 1 MiB";
    } else {
        // One byte more than the limit tells a file that grew since fstat.
        result.text.resize(kMaxSettingsFileBytes + 1);
        std::size_t filled = 0;
        while (filled < result.text.size()) {
            const ssize_t got = ::read(fd, result.text.data() + filled, result.text.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.error = std::strerror(errno);
                break;
            }
            if (got == 0) break;
            filled += static_cast<std::size_t>(got);
        }
        result.text.resize(filled);
    }
    ::close(fd);
    return result;
}

// A refused key may hold a newline or NUL: shown escaped, it stays on one line.
std::string printable(const std::string& key) {
    std::string out;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

void keepBadFileAside(const std::string& path, const std::string& reason) {
    std::string error;
    const std::string aside = moveAsideWithoutOverwriting(path, kCorruptSuffix, error);
    if (aside.empty())
        warn("settings file %s is unusable (%s) and could not be kept aside as %s<n> (%s); started empty",
             path.c_str(), reason.c_str(), (path + kCorruptSuffix).c_str(), error.c_str());
    else
        warn("settings file %s is unusable (%s); kept it as %s and started empty", path.c_str(),
             reason.c_str(), aside.c_str());
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    load();
}

SettingsStore* SettingsStore::current() {
    return currentStore();
}

void SettingsStore::setCurrent(SettingsStore* store) {
    currentStore() = store;
}

bool SettingsStore::isValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '=' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

void SettingsStore::load() {
    removeLeftoverTempFiles(path_);
    FileRead file = readWholeFile(path_);
    if (file.missing) return;
    if (file.error.empty()) {
        SettingsParse parsed = parseSettings(file.text);
        if (parsed.error.empty()) {
            values_ = std::move(parsed.values);
            return;
        }
        file.error = std::move(parsed.error);
    }
    keepBadFileAside(path_, file.error);
}

std::int32_t SettingsStore::getIntegerForKey(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second.number;
}

bool SettingsStore::getBoolForKey(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.number != 0;
}

void SettingsStore::set(const std::string& key, Value value) {
    if (!isValidKey(key)) {
        warn("settings key refused (empty, or holds '=' or a control character): \"%s\"",
             printable(key).c_str());
        return;
    }
    values_[key] = value;
}

void SettingsStore::setIntegerForKey(const std::string& key, std::int32_t value) {
    set(key, {false, value});
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, {true, value ? 1 : 0});
}

bool SettingsStore::flush() {
    std::string error;
    const std::string tempPath = path_ + kTempInfix + std::to_string(::getpid());
    if (!createFolders(folderOf(path_), error) ||
        !replaceFileDurably(path_, tempPath, formatSettings(values_), error)) {
        warn("cannot save settings to %s: %s", path_.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::map<std::string, std::string> SettingsStore::entries() const {
    std::map<std::string, std::string> printed;
    for (const auto& [key, value] : values_) printed.emplace(key, formatSettingsValue(value));
    return printed;
}

}  // namespace engine
