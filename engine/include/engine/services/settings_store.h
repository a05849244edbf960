#pragma once
// The settings store: integers and booleans by key, kept in one text file.
//
// File format, one entry per line:  "<key>=<int|true|false>" after a first
// line "casolara-settings 1", every line ending in a newline, keys sorted.
// flush() makes the state durable: it writes a temporary file in the same
// folder, fsyncs it, renames it over the old one and fsyncs the folder, so
// that a kill at any instant leaves either the state of the previous flush or
// of this one. A file that cannot be parsed (bad header, a line without '=',
// an empty key, a value that is no 32-bit integer or boolean, a key repeated,
// a NUL byte, a last line cut short, a file over 1 MiB) is renamed aside to
// "<name>.corrupt-<n>" (the first n not taken), logged once with both paths,
// and the store starts empty. Temporary files left by a killed flush are
// removed when the store is opened.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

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
    /// Writes the store durably. Returns false (and logs) when the write failed.
    bool flush();

    /// Every key and its printed value, sorted by key ("true"/"false" for booleans).
    std::map<std::string, std::string> entries() const;
    const std::string& getPath() const { return path_; }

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
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
