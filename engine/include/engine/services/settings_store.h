#pragma once
// The settings store: integers and booleans by key, kept in one text file.
//
// File format, one entry per line:  "<key>=<int|true|false>" after a first
// line "casolara-settings 2", keys sorted, then an end line "end <n> <sum>":
// the number of entries and the FNV-1a checksum (8 hex digits) of every byte
// before it. Every line ends in a newline. A file cut anywhere, at a line end
// too, has lost its end line and is unusable. Files of the first form
// ("casolara-settings 1", no end line) are still read.
//
// Files, all in the store's folder (for the path "settings.txt"):
//   settings.txt              the state of the last flush
//   settings.txt.prev         the state of the flush before it (its previous generation)
//   settings.txt.tmp-<pid>    the new state while a flush writes it
//   settings.txt.prev.tmp-<pid>  a second name of settings.txt while a flush keeps it
//   settings.txt.corrupt-<n>, settings.txt.prev.corrupt-<n>  unusable files kept aside
//
// flush() writes the new state to the temporary file and fsyncs it, gives the
// current file a second name (a hard link: no byte copied) and renames that
// over "settings.txt.prev", renames the temporary over "settings.txt", and
// fsyncs the folder. Both names hold a whole, synced file at every instant:
// a kill (or a power cut) at any point leaves "settings.txt" with the state
// before or after the flush, and "settings.txt.prev" with the state before
// that one or the same state as "settings.txt". On a file system without hard
// links the current file is renamed to the previous one instead, so that for
// an instant only the previous generation is there. A previous generation
// that cannot be replaced (a folder in its place) is warned of once and the
// file is written without it. A state whose file would pass 1 MiB is not
// written (the reader would refuse it): that flush fails. A flush of the
// very bytes the file already holds writes nothing (the previous generation
// then stays the state before the last change); a failed flush leaves the
// file's bytes unknown, so the next one writes whatever it holds.
//
// A file that cannot be parsed (bad header, a line without '=', an empty key,
// a value that is no 32-bit integer or boolean, a key repeated, a NUL byte, a
// last line cut short, a missing or wrong end line, a file over 1 MiB, a FIFO
// or anything else that is no regular file) is renamed aside to
// "<name>.corrupt-<n>" (the first n not taken). When "settings.txt" is
// unusable or missing while "settings.txt.prev" exists, the store starts from
// the previous generation, so at most the last change is lost; it starts empty
// when neither is usable. Either way one warning names the files. The previous
// generation is not read while the file itself is good. Temporary files left
// by a killed flush are removed when the store is opened: a game opens its
// store only while it holds the folder (FolderLock), so they are never those
// of a flush going on in another game. Before each write the store asks the
// lock whether the folder is still this game's (FolderLock::confirmHeld): a
// folder made anew that another game holds now is not written (the flush
// fails, as any failed save).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ReplaceOutcome;

class SettingsStore {
public:
    /// Opens (or will create on first flush, folders included) the store at `path`.
    explicit SettingsStore(std::string path);

    /// The store of the running game (borrowed; null until set).
    static SettingsStore* current();
    static void setCurrent(SettingsStore* store);

    /// A missing key reads 0 / false; a boolean key read as an integer reads 0 or 1,
    /// an integer key read as a boolean reads true when it is not 0.
    std::int32_t getIntegerForKey(const std::string& key) const;
    bool getBoolForKey(const std::string& key) const;
    /// A key that is empty or holds '=' or a control character (newline, NUL)
    /// could not be read back from the file: it is refused with a warning.
    void setIntegerForKey(const std::string& key, std::int32_t value);
    void setBoolForKey(const std::string& key, bool value);
    /// Writes the store durably. Returns false when the write failed (the
    /// file keeps the last state written); the first failure of a run of them
    /// is warned of, naming the file and the reason, and handed to the notice.
    /// When the file already holds the very bytes it would write (this store
    /// wrote them at its last flush, which went through, or read them when it
    /// was opened) nothing is touched and it returns true; after a failed
    /// flush the next one always writes.
    bool flush();
    /// Tells the player when saving starts to fail (once per run of failures);
    /// `reason` names the file and what went wrong.
    void setSaveFailureNotice(std::function<void(const std::string& reason)> notice);
    /// Called after each flush that wrote the file and went through (not after
    /// one that found the very bytes already there): where the folder is a
    /// copy of a store elsewhere (the browser's IndexedDB), the copy starts then.
    void setSavedNotice(std::function<void()> notice);

    /// Every key and its printed value, sorted by key ("true"/"false" for booleans).
    std::map<std::string, std::string> entries() const;
    const std::string& getPath() const { return path_; }
    /// Where the previous generation is kept ("<path>.prev").
    const std::string& getPreviousPath() const { return previousPath_; }

    /// A stored value as the file holds it.
    struct Value {
        bool isBool;
        std::int32_t number;
    };
    /// Whether `key` can be stored (see the setters).
    static bool isValidKey(std::string_view key);

private:
    void load();
    void set(const std::string& key, Value value);
    ReplaceOutcome writeFile(const std::string& text, std::string& error) const;
    void reportFailedSave(const std::string& error);
    void reportPreviousGeneration(const std::string& error);
    std::string path_;
    std::string previousPath_;
    std::map<std::string, Value> values_;
    bool fileIsWhole_ = false;      ///< the file at `path_` is a whole state this store read or wrote
    bool saveFailing_ = false;      ///< the last flush failed
    bool previousFailing_ = false;  ///< the last flush could not keep the previous generation
    std::optional<std::string> storedText_;  ///< the bytes the file is known to hold, synced
    std::function<void(const std::string&)> saveFailureNotice_;
    std::function<void()> savedNotice_;
};

}  // namespace engine
