/*
 * Makes itself the engine's current player while it lives and turns starts and stops of music and
 * effects into text lines that tests can match. Each effect gets a new id, and the loop, pitch,
 * pan and gain of the latest one are kept for inspection. Volume changes only update fields, and
 * suspending or muting has no effect.
 */
#pragma once
// An audio player for in-process tests that records every call the game makes,
// with the engine's simulated time of the call.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/audio.h"

namespace testing_support {

class RecordingAudio final : public engine::Audio {
public:
    struct Call {
        std::string what;  // "play FILE ID", "stop ID", "music FILE loop|once", "stopmusic"
        double at;
    };

    // Keep one instance at a time: the destructor clears the current player whichever instance is
    // registered.
    RecordingAudio() { engine::Audio::setCurrent(this); }
    ~RecordingAudio() override { engine::Audio::setCurrent(nullptr); }

    std::vector<Call> calls;
    bool musicPlaying = false;

    void playBackgroundMusic(const std::string& file, bool loop) override {
        record("music " + file + (loop ? " loop" : " once"));
        musicPlaying = true;
    }
    void stopBackgroundMusic() override {
        record("stopmusic");
        musicPlaying = false;
    }
    // Pausing and resuming flip the flag without adding a line, so tests that count calls do not
    // see them.
    void pauseBackgroundMusic() override { musicPlaying = false; }
    void resumeBackgroundMusic() override { musicPlaying = true; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying; }
    void setBackgroundMusicVolume(float v) override { musicVolume = v; }
    float getBackgroundMusicVolume() const override { return musicVolume; }

    std::uint32_t playEffect(const std::string& file, bool loop, float pitch, float pan,
                             float gain) override {
        // Counting starts at 1, which leaves 0 to mean a cue that has not played.
        const std::uint32_t id = nextId++;
        record("play " + file + " " + std::to_string(id));
        lastLoop = loop;
        lastPitch = pitch;
        lastPan = pan;
        lastGain = gain;
        return id;
    }
    void stopEffect(std::uint32_t id) override { record("stop " + std::to_string(id)); }
    bool isEffectPlaying(std::uint32_t) const override { return false; }
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float v) override { effectsVolume = v; }
    float getEffectsVolume() const override { return effectsVolume; }
    void setSuspended(bool) override {}
    void setMuted(bool) override {}
    bool isMuted() const override { return false; }

    float musicVolume = 1.0f, effectsVolume = 1.0f;
    // These start values differ from what a plain cue passes (false, 1, 0, 1), so checks on them
    // hold only after playEffect has run.
    bool lastLoop = true;
    float lastPitch = 0, lastPan = 1, lastGain = 0;

private:
    void record(std::string what) {
        // Without an engine there is no clock to ask, and the call is stamped 0.
        const double time = engine::Engine::exists() ? engine::Engine::current().getTime() : 0.0;
        calls.push_back({std::move(what), time});
    }
    std::uint32_t nextId = 1;
};

}  // namespace testing_support
