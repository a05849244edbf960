#pragma once
// The audio player: one music track and sound effects with ids.
// An id is never reused while the engine runs, so stopping a finished
// effect's id never stops a later sound on the same channel. A sound that
// cannot be loaded is logged once by name and plays as silence that ends at
// once (its id is still returned, non-zero).
//
// Volumes are kept as given (the game sets 1.2) and read back unchanged; the
// mixer clamps them to 0..1 when it applies them. The pitch is accepted and
// not applied. With tracing on, both players emit `sound` lines:
// "play FILE ID" for each effect, "stop ID" for each stop by id (and for each
// effect still sounding when all are stopped), "music FILE" for each track.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    /// The player of the running game (borrowed; null until set).
    static Audio* current();
    static void setCurrent(Audio* audio);

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    /// False once the track was stopped, paused, ran out (not looping), or
    /// while the player is suspended.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    /// Returns a non-zero id.
    virtual std::uint32_t playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) = 0;
    virtual void stopEffect(std::uint32_t id) = 0;
    /// Whether the effect `id` has neither ended nor been stopped (a paused one counts).
    virtual bool isEffectPlaying(std::uint32_t id) const = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;

    /// Platform-level: everything paused while the app is in the background,
    /// and the desktop mute key. Independent of the game's own pause/resume:
    /// what the game paused stays paused on return.
    virtual void setSuspended(bool suspended) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
};

/// SDL2_mixer backend (SDL's dummy driver where there is no sound device).
/// `assetDir` is where sound files are found. When not even the dummy driver
/// opens, it warns and returns the silent player on the real clock.
std::unique_ptr<Audio> createMixerAudio(const std::string& assetDir);

/// The simulated time in seconds that the silent player follows.
using AudioClock = std::function<double()>;
/// A silent player that keeps the same state (ids, what plays, volumes) and
/// emits `sound` trace lines; effect lengths come from the files (MP3, WAV)
/// when they can be decoded, so an effect ends by itself once `clock` has
/// advanced by its length while it was neither paused nor suspended. Without
/// a clock time stands still. Used by tests and headless.
std::unique_ptr<Audio> createSilentAudio(const std::string& assetDir, AudioClock clock = {});

}  // namespace engine
