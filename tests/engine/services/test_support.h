#pragma once
// Helpers for the services tests: the shared scratch folder, a log capture, files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/log.h"
#include "temp_dir.h"

namespace engine::test {

using testing_support::TempDir;

/// Collects every line sent to the log while it lives.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](LogKind kind, const std::string& line) { lines_.emplace_back(kind, line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> of(LogKind kind) const {
        std::vector<std::string> picked;
        for (const auto& [k, line] : lines_) {
            if (k == kind) picked.push_back(line);
        }
        return picked;
    }
    std::size_t size() const { return lines_.size(); }
    void clear() { lines_.clear(); }

private:
    std::vector<std::pair<LogKind, std::string>> lines_;
};

/// Turns tracing on for a scope.
class TracingOn {
public:
    TracingOn() { setTracing(true); }
    ~TracingOn() { setTracing(false); }
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

/// A 16-bit PCM mono WAV holding a tone of exactly `samples` samples.
inline std::string makeWav(std::uint32_t samples, std::uint32_t rate = 22050) {
    auto put16 = [](std::string& s, std::uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    auto put32 = [&](std::string& s, std::uint32_t v) {
        put16(s, std::uint16_t(v & 0xFFFF));
        put16(s, std::uint16_t(v >> 16));
    };
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(wav, std::uint16_t(std::int16_t(8000 * std::sin(i * 2 * M_PI * 440.0 / rate))));
    return wav;
}

/// Encodes `wavPath` to `mp3Path` with the lame encoder and `options`.
inline void encodeMp3(const std::string& wavPath, const std::string& mp3Path, const std::string& options) {
    const std::string command = "lame --quiet " + options + " '" + wavPath + "' '" + mp3Path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace engine::test
