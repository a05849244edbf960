// The silent player: no device, the same observable state as the mixer, on
// the game's simulated clock. A sound's play time only runs while it is
// neither paused by the game nor suspended by the platform.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "audio_common.h"
#include "engine/services/audio.h"
#include "sound_length.h"

namespace engine {
namespace {

// How long a sound has played, held still while it is paused.
class PlayTime {
public:
    // Keeps a start already set, so a repeated call loses no time: after run(2) and run(5), at(6)
    // gives 4.
    void run(double now) {
        if (!runningSince_) runningSince_ = now;
    }
    // Banks the stretch played so far before clearing the start. A second hold adds nothing,
    // because at() then returns played_ alone. For example run(2), hold(5) banks 3, and after
    // run(9), at(10) gives 3 + 1 = 4.
    void hold(double now) {
        played_ = at(now);
        runningSince_.reset();
    }
    double at(double now) const { return played_ + (runningSince_ ? now - *runningSince_ : 0.0); }

private:
    double played_ = 0.0;
    std::optional<double> runningSince_;
};

struct SilentSound {
    bool loop = false;
    double length = 0.0;  ///< 0 for a sound that cannot be loaded: it ends at once
    bool pausedByGame = false;
    PlayTime time;

    // The length test comes first, so even a looped sound ends at once when its file could not be
    // loaded. Any other loop never ends by itself.
    bool endedAt(double now) const {
        if (length <= 0.0) return true;
        return !loop && time.at(now) >= length;
    }
};

class SilentAudio final : public Audio {
public:
    SilentAudio(std::string assetDir, AudioClock clock)
        : assetDir_(std::move(assetDir)), clock_(std::move(clock)) {}

    void playBackgroundMusic(const std::string& file, bool loop) override {
        traceMusic(file);
        // The whole sound is replaced, so the new track starts at time 0 and without the old one's
        // game pause.
        music_ = startSound(file, loop);
    }
    void stopBackgroundMusic() override { music_.reset(); }
    void pauseBackgroundMusic() override {
        if (music_) pauseByGame(*music_);
    }
    void resumeBackgroundMusic() override {
        if (music_) resumeByGame(*music_);
    }
    bool isBackgroundMusicPlaying() const override {
        // A track that played to its end stays in music_ until it is stopped or replaced, so the
        // end has to be tested here.
        return music_ && !music_->pausedByGame && !suspended_ && !music_->endedAt(now());
    }
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    std::uint32_t playEffect(const std::string& file, bool loop, float, float, float) override {
        // Nothing removes an effect at the moment it ends. Clearing out here keeps the map from
        // growing with every sound played.
        forgetEndedEffects();
        const std::uint32_t id = ids_.issue();
        traceEffectPlay(file, id);
        // A file that cannot be loaded still gets an id and an entry. Its length is 0, so
        // isEffectPlaying is false from the start.
        effects_.emplace(id, startSound(file, loop));
        return id;
    }
    void stopEffect(std::uint32_t id) override {
        traceEffectStop(id);
        effects_.erase(id);
    }
    bool isEffectPlaying(std::uint32_t id) const override {
        const auto found = effects_.find(id);
        return found != effects_.end() && !found->second.endedAt(now());
    }
    void stopAllEffects() override {
        // Ended effects go first, so that a stop is traced just for those that had not finished.
        forgetEndedEffects();
        for (const auto& [id, effect] : effects_) traceEffectStop(id);
        effects_.clear();
    }
    void pauseAllEffects() override {
        for (auto& [id, effect] : effects_) pauseByGame(effect);
    }
    void resumeAllEffects() override {
        for (auto& [id, effect] : effects_) resumeByGame(effect);
    }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    float getEffectsVolume() const override { return effectsVolume_; }

    void setSuspended(bool suspended) override {
        if (suspended == suspended_) return;
        // Must be set before the loop below, since updateRunning reads it.
        suspended_ = suspended;
        // One clock reading serves every sound, so music and effects stop or go on at the same
        // instant.
        const double t = now();
        forEachSound([&](SilentSound& sound) { updateRunning(sound, t); });
    }
    void setMuted(bool muted) override { muted_ = muted; }
    bool isMuted() const override { return muted_; }

private:
    // With an empty clock time stands at 0, so a sound that has a length never reaches its end.
    double now() const { return clock_ ? clock_() : 0.0; }

    // A failed read is stored as 0 like any other length, so each file name is read at most once.
    double lengthOf(const std::string& file) {
        const auto known = lengths_.find(file);
        if (known != lengths_.end()) return known->second;
        const SoundLength length = readSoundLength(soundPath(assetDir_, file));
        if (!length.seconds) warnings_.warnOnce(file, length.error);
        return lengths_[file] = length.seconds.value_or(0.0);
    }

    SilentSound startSound(const std::string& file, bool loop) {
        SilentSound sound;
        sound.loop = loop;
        sound.length = lengthOf(file);
        // A sound started while suspended is held at 0 and begins to count when the suspension
        // ends.
        updateRunning(sound, now());
        return sound;
    }

    // Time runs only when both reasons to pause are gone: a game resume during a suspension leaves
    // the sound held, and so does the end of a suspension for a sound the game paused. Calling it
    // again with nothing changed is harmless.
    void updateRunning(SilentSound& sound, double t) const {
        if (sound.pausedByGame || suspended_)
            sound.time.hold(t);
        else
            sound.time.run(t);
    }
    void pauseByGame(SilentSound& sound) {
        sound.pausedByGame = true;
        updateRunning(sound, now());
    }
    void resumeByGame(SilentSound& sound) {
        sound.pausedByGame = false;
        updateRunning(sound, now());
    }

    template <typename F>
    void forEachSound(F&& f) {
        if (music_) f(*music_);
        for (auto& [id, effect] : effects_) f(effect);
    }

    void forgetEndedEffects() {
        const double t = now();
        // A paused effect's time stands still, so one paused before its end is kept however long
        // the pause lasts.
        std::erase_if(effects_, [t](const auto& entry) { return entry.second.endedAt(t); });
    }

    std::string assetDir_;
    AudioClock clock_;
    SoundWarnings warnings_;
    std::map<std::string, double> lengths_;
    std::map<std::uint32_t, SilentSound> effects_;
    std::optional<SilentSound> music_;
    EffectIds ids_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool suspended_ = false;
    bool muted_ = false;
};

}  // namespace

std::unique_ptr<Audio> createSilentAudio(const std::string& assetDir, AudioClock clock) {
    return std::make_unique<SilentAudio>(assetDir, std::move(clock));
}

}  // namespace engine
