#pragma once
// A progress store held in a map, that keeps each save (the keys written
// since the flush before, with their values), and a log that keeps its lines.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "progress/progress_store.h"

class MapStore : public ProgressStore {
public:
    /// One flush: each key written since the one before, as entries() prints it.
    using Save = std::map<std::string, std::string>;

    MapStore() = default;
    explicit MapStore(std::map<std::string, std::string> printed) : values_(std::move(printed)) {}

    std::map<std::string, std::string> entries() const override { return values_; }
    std::int32_t readInteger(const std::string& key) const override {
        const auto found = values_.find(key);
        if (found == values_.end() || found->second == "false") return 0;
        if (found->second == "true") return 1;
        return std::stoi(found->second);
    }
    void writeInteger(const std::string& key, std::int32_t value) override {
        write(key, std::to_string(value));
    }
    void writeBool(const std::string& key, bool value) override { write(key, value ? "true" : "false"); }
    void flush() override {
        saves.push_back(pending_);
        pending_.clear();
    }

    std::vector<Save> saves;
    /// The keys written in order, over every save.
    std::vector<std::string> writeOrder;

private:
    void write(const std::string& key, const std::string& value) {
        values_[key] = value;
        pending_[key] = value;
        writeOrder.push_back(key);
    }
    std::map<std::string, std::string> values_;
    Save pending_;
};

class ListLog : public ProgressLog {
public:
    void log(const std::string& line) override { lines.push_back(line); }
    void warn(const std::string& line) override { warnings.push_back(line); }

    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};
