/*
 * Keeps the pointer to the current Audio and supplies helpers for sound paths, volumes, trace
 * lines and warnings. The trace functions emit nothing unless tracing is on.
 */
#include "audio_common.h"

#include <algorithm>

#include "engine/services/audio.h"
#include "engine/services/log.h"

namespace engine {
namespace {

Audio*& currentAudio() {
    // Null until setCurrent() is called, and not owned here.
    static Audio* audio = nullptr;
    return audio;
}

}  // namespace

Audio* Audio::current() {
    return currentAudio();
}

void Audio::setCurrent(Audio* audio) {
    currentAudio() = audio;
}

std::string soundPath(const std::string& assetDir, const std::string& file) {
    if (assetDir.empty() || file.starts_with('/')) return file;
    return assetDir + "/" + file;
}

float clampVolume(float v) {
    // Comparisons with NaN are false, so the negated test catches it where `v <= 0` would not.
    if (!(v > 0.0f))  // NaN too
        return 0.0f;
    return std::min(v, 1.0f);
}

void traceEffectPlay(const std::string& file, std::uint32_t id) {
    if (isTracing()) emitLine(LogKind::Sound, "play " + file + " " + std::to_string(id));
}

void traceEffectStop(std::uint32_t id) {
    if (isTracing()) emitLine(LogKind::Sound, "stop " + std::to_string(id));
}

void traceMusic(const std::string& file) {
    if (isTracing()) emitLine(LogKind::Sound, "music " + file);
}

void SoundWarnings::warnOnce(const std::string& file, const std::string& reason) {
    // The file name alone decides: a second warning for it is dropped even when the reason
    // differs.
    if (!warned_.insert(file).second) return;
    if (reason.empty())
        warn("missing asset %s", file.c_str());
    else
        warn("unreadable asset %s (%s)", file.c_str(), reason.c_str());
}

}  // namespace engine
