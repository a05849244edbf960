#pragma once
// What both audio players share: file lookup, the once-per-name warning,
// volume clamping and the `sound` trace lines.

#include <cstdint>
#include <set>
#include <string>

namespace engine {

/// `file` inside `assetDir` (an absolute `file` stands as it is).
std::string soundPath(const std::string& assetDir, const std::string& file);
/// Volumes reach the device clamped to 0..1.
float clampVolume(float v);

void traceEffectPlay(const std::string& file, std::uint32_t id);
void traceEffectStop(std::uint32_t id);
void traceMusic(const std::string& file);

/// Effect ids: non-zero, each issued once (0 is skipped should the count wrap).
class EffectIds {
public:
    std::uint32_t issue() {
        if (next_ == 0) next_ = 1;
        return next_++;
    }

private:
    std::uint32_t next_ = 1;
};

/// Warns about a sound that cannot be loaded, once per file name.
class SoundWarnings {
public:
    /// `reason` empty: the file is missing; else why it cannot be decoded.
    void warnOnce(const std::string& file, const std::string& reason);

private:
    std::set<std::string> warned_;
};

}  // namespace engine
