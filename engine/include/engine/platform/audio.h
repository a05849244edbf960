#pragma once
// The audio player: one music track and sound effects with ids.
// An id is never reused while the engine runs, so stopping a finished
// effect's id never stops a later sound on the same channel. A sound that
// cannot be loaded is logged once by name and plays as silence (its id is
// still returned, non-zero).

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    /// The player of the running game.
    static Audio* current();
    static void setCurrent(Audio* audio);

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    /// Returns a non-zero id.
    virtual std::uint32_t playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(std::uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;

    /// Platform-level: everything paused while the app is in the background,
    /// and the desktop mute key. Independent of the game's own pause/resume.
    virtual void setSuspended(bool suspended) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
};

/// SDL2_mixer backend (SDL's dummy driver where there is no sound device).
/// `assetDir` is where sound files are found.
std::unique_ptr<Audio> createMixerAudio(const std::string& assetDir);
/// A silent player that keeps the same state (ids, what plays, volumes) and
/// emits `sound` trace lines; effect lengths come from the files when they
/// can be decoded, so an effect stops by itself. Used by tests and headless.
std::unique_ptr<Audio> createSilentAudio(const std::string& assetDir);

}  // namespace engine
