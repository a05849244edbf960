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
#include "engine/services/folder_lock.h"
#include "engine/services/log.h"
#include "settings_format.h"

namespace engine {
namespace {

constexpr const char* kCorruptSuffix = ".corrupt-";
constexpr const char* kPreviousSuffix = ".prev";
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
    // Not waiting for a writer is what keeps a FIFO in the file's place from
    // hanging the start; only a regular file is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
    return escapeControlBytes(key);
}

// What one generation of the file held when the store was opened.
struct Generation {
    enum class Status { Missing, Whole, Unusable };
    Status status = Status::Missing;
    SettingsValues values;
    std::string text;        ///< the bytes of a whole file
    std::string reason;      ///< why an unusable file cannot be used
    std::string aside;       ///< where an unusable file was kept; "" when it could not be moved
    std::string asideError;  ///< why it could not be moved
};

Generation readGeneration(const std::string& path) {
    FileRead file = readWholeFile(path);
    if (file.missing) return {};
    if (file.error.empty()) {
        SettingsParse parsed = parseSettings(file.text);
        if (parsed.error.empty())
            return {Generation::Status::Whole, std::move(parsed.values), std::move(file.text), {}, {}, {}};
        file.error = std::move(parsed.error);
    }
    return {Generation::Status::Unusable, {}, {}, std::move(file.error), {}, {}};
}

// An unusable file is never overwritten: it may be all that is left of the
// player's progress, for someone to mend by hand.
void keepAsideWhenUnusable(const std::string& path, Generation& generation) {
    if (generation.status == Generation::Status::Unusable)
        generation.aside = moveAsideWithoutOverwriting(path, kCorruptSuffix, generation.asideError);
}

// "settings file X is unusable (line 3: no '='); kept it as X.corrupt-1"
std::string describe(const char* what, const std::string& path, const Generation& generation) {
    std::string text = std::string(what) + " " + path;
    if (generation.status == Generation::Status::Missing) return text + " is missing";
    text += " is unusable (" + generation.reason + ")";
    if (!generation.aside.empty()) return text + "; kept it as " + generation.aside;
    return text + " and could not be kept aside as " + path + kCorruptSuffix + "<n> (" +
           generation.asideError + ")";
}

}  // namespace

SettingsStore::SettingsStore(std::string path)
    : path_(std::move(path)), previousPath_(path_ + kPreviousSuffix) {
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
    removeLeftoverTempFiles(previousPath_);
    Generation current = readGeneration(path_);
    if (current.status == Generation::Status::Whole) {
        values_ = std::move(current.values);
        fileIsWhole_ = true;
        // A file of the first form, or laid out otherwise, is rewritten at the next flush.
        if (current.text == formatSettings(values_)) storedText_ = std::move(current.text);
        return;
    }
    Generation previous = readGeneration(previousPath_);
    if (current.status == Generation::Status::Missing && previous.status == Generation::Status::Missing)
        return;  // the game's first start
    keepAsideWhenUnusable(path_, current);
    keepAsideWhenUnusable(previousPath_, previous);
    std::string line = describe("settings file", path_, current);
    if (previous.status == Generation::Status::Whole) {
        values_ = std::move(previous.values);
        line += "; started from the previous generation " + previousPath_;
    } else {
        line += "; " + describe("the previous generation", previousPath_, previous) + "; started empty";
    }
    warn("%s", line.c_str());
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

void SettingsStore::setSaveFailureNotice(std::function<void(const std::string& reason)> notice) {
    saveFailureNotice_ = std::move(notice);
}

void SettingsStore::setSavedNotice(std::function<void()> notice) {
    savedNotice_ = std::move(notice);
}

bool SettingsStore::flush() {
    std::string text = formatSettings(values_);
    // The file already holds these very bytes, synced: writing them again
    // would change nothing a restart reads, and cost a wait on the disk.
    if (storedText_ && *storedText_ == text) return true;
    std::string error;
    const ReplaceOutcome outcome = writeFile(text, error);
    if (!outcome.written) {
        // Whatever reached the disk is not known to be there after a restart.
        storedText_.reset();
        reportFailedSave(error);
        return false;
    }
    storedText_ = std::move(text);
    if (saveFailing_) warn("saved settings to %s again", path_.c_str());
    saveFailing_ = false;
    fileIsWhole_ = true;
    reportPreviousGeneration(outcome.previousError);
    if (savedNotice_) savedNotice_();
    return true;
}

ReplaceOutcome SettingsStore::writeFile(const std::string& text, std::string& error) const {
    // What the reader would refuse is never written: the last good file stays.
    if (text.size() > kMaxSettingsFileBytes) {
        error =
            "the file would take " + std::to_string(text.size()) + " bytes, above the 1 MiB a start reads";
        return {};
    }
    if (!createFolders(folderOf(path_), error)) return {};
    // Another game on a folder made anew under this one's feet: its saves win.
    if (!FolderLock::confirmHeld(folderOf(path_), error)) return {};
    const std::string pid = std::to_string(::getpid());
    const ReplacedFile file{path_, previousPath_, path_ + kTempInfix + pid, previousPath_ + kTempInfix + pid};
    // Only a file known whole becomes the previous generation: an unusable one
    // that could not be moved aside must not push out a good one.
    const KeepPrevious keep = fileIsWhole_ ? KeepPrevious::ByHardLink : KeepPrevious::No;
    ReplaceOutcome outcome = replaceFileDurably(file, text, keep);
    error = outcome.error;
    return outcome;
}

// A game saves at every purchase, award and level entry: one warning and one
// notice for a run of failures, then the next after a save has gone through.
void SettingsStore::reportFailedSave(const std::string& error) {
    if (saveFailing_) return;
    saveFailing_ = true;
    warn("cannot save settings to %s: %s; trying again at the next change", path_.c_str(), error.c_str());
    if (saveFailureNotice_) saveFailureNotice_(path_ + ": " + error);
}

void SettingsStore::reportPreviousGeneration(const std::string& error) {
    if (error.empty()) {
        previousFailing_ = false;
        return;
    }
    if (previousFailing_) return;
    previousFailing_ = true;
    warn("cannot keep the previous generation %s (%s); saved %s without it", previousPath_.c_str(),
         error.c_str(), path_.c_str());
}

std::map<std::string, std::string> SettingsStore::entries() const {
    std::map<std::string, std::string> printed;
    for (const auto& [key, value] : values_) printed.emplace(key, formatSettingsValue(value));
    return printed;
}

}  // namespace engine
