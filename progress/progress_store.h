#pragma once
// What the progress needs of the place it is kept and of the game's log: two
// small interfaces, so that the model knows no engine. The game adapts its
// settings store and its log to them; a test hands in a map and a list.

#include <cstdint>
#include <map>
#include <string>

class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    /// Every key and its value as stored ("true"/"false" for a boolean).
    virtual std::map<std::string, std::string> entries() const = 0;
    /// A missing key reads 0; a boolean reads 0 or 1.
    virtual std::int32_t readInteger(const std::string& key) const = 0;
    virtual void writeInteger(const std::string& key, std::int32_t value) = 0;
    virtual void writeBool(const std::string& key, bool value) = 0;
    /// Makes every write since the last flush one save.
    virtual void flush() = 0;
};

class ProgressLog {
public:
    virtual ~ProgressLog() = default;

    /// One line of the game's log ("Total_Coin=500").
    virtual void log(const std::string& line) = 0;
    /// One warning (a stored value the game does not use as it is).
    virtual void warn(const std::string& line) = 0;
};
