// The SDL2_mixer player (its functions through mixer_library.h). Each effect plays on a mixer channel; the
// channel remembers the id of the effect it was last given, so a stop by an older id finds no channel and a
// later sound on the same channel keeps playing.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio_common.h"
#include "engine/services/asset_file.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "mixer_library.h"

namespace engine {
namespace {

constexpr int kChannelCount = 32;
constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 2048;

// The library's table: a player exists only once it has been opened.
const MixerLibrary& mixer() {
    std::string unused;
    return *openMixerLibrary(unused);
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { mixer().freeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { mixer().freeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

int mixerVolume(float v) {
    return static_cast<int>(clampVolume(v) * MIX_MAX_VOLUME + 0.5f);
}

// The mixer's reason a file it opened does not decode (never empty: an empty
// reason stands for a missing file).
std::string decoderError() {
    const std::string error = Mix_GetError();
    return error.empty() ? "cannot be decoded" : error;
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer().openAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The device, or SDL's dummy driver where there is none (a server, a CI box).
bool openMixer() {
    mixer().init(MIX_INIT_MP3);
    if (openDevice()) return true;
    const std::string firstError = SDL_GetError();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (openDevice()) {
        warn("no sound device (%s); sound goes to the dummy driver", firstError.c_str());
        return true;
    }
    warn("cannot open the mixer (%s); sound is silent", SDL_GetError());
    mixer().quit();
    return false;
}

struct Channel {
    std::uint32_t id = 0;  ///< the effect last started here
    float gain = 1.0f;
    bool pausedByGame = false;
};

enum class MusicState { Stopped, Playing, Paused };

class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::string assetDir) : assetDir_(std::move(assetDir)) {
        mixer().allocateChannels(kChannelCount);
        channels_.resize(kChannelCount);
    }
    ~MixerAudio() override {
        mixer().haltChannel(-1);
        mixer().haltMusic();
        // Chunks and the track must go before the device closes.
        chunks_.clear();
        music_.reset();
        mixer().closeAudio();
        mixer().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override {
        traceMusic(file);
        mixer().haltMusic();
        music_.reset();
        musicState_ = MusicState::Stopped;
        std::string why;
        if (SDL_RWops* stream = openSound(file, why)) {
            music_.reset(mixer().loadMusRw(stream, 1));
            if (!music_) why = decoderError();
        }
        if (!music_) {
            warnings_.warnOnce(file, why);
            return;
        }
        if (mixer().playMusic(music_.get(), loop ? -1 : 1) != 0) return;
        musicState_ = MusicState::Playing;
        applyMusicVolume();
        if (suspended_) mixer().pauseMusic();
    }
    void stopBackgroundMusic() override {
        mixer().haltMusic();
        musicState_ = MusicState::Stopped;
    }
    void pauseBackgroundMusic() override {
        if (musicState_ != MusicState::Playing) return;
        mixer().pauseMusic();
        musicState_ = MusicState::Paused;
    }
    void resumeBackgroundMusic() override {
        if (musicState_ != MusicState::Paused) return;
        musicState_ = MusicState::Playing;
        if (!suspended_) mixer().resumeMusic();
    }
    bool isBackgroundMusicPlaying() const override {
        return musicState_ == MusicState::Playing && !suspended_ && mixer().playingMusic() != 0;
    }
    void setBackgroundMusicVolume(float v) override {
        musicVolume_ = v;
        applyMusicVolume();
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    std::uint32_t playEffect(const std::string& file, bool loop, float, float pan, float gain) override {
        const std::uint32_t id = ids_.issue();
        traceEffectPlay(file, id);
        Mix_Chunk* chunk = loadChunk(file);
        if (chunk == nullptr) return id;
        const int channel = mixer().playChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannelCount) return id;  // every channel busy: this one is not heard
        channels_[channel] = Channel{id, gain, false};
        applyChannelVolume(channel);
        applyPan(channel, pan);
        if (suspended_) pauseChannel(channel);
        return id;
    }
    void stopEffect(std::uint32_t id) override {
        traceEffectStop(id);
        const int channel = channelOf(id);
        if (channel >= 0) mixer().haltChannel(channel);
    }
    bool isEffectPlaying(std::uint32_t id) const override { return channelOf(id) >= 0; }
    void stopAllEffects() override {
        for (int c = 0; c < kChannelCount; ++c) {
            if (channels_[c].id != 0 && mixer().playing(c) != 0) traceEffectStop(channels_[c].id);
        }
        mixer().haltChannel(-1);
    }
    void pauseAllEffects() override {
        for (int c = 0; c < kChannelCount; ++c) {
            if (mixer().playing(c) != 0) {
                channels_[c].pausedByGame = true;
                pauseChannel(c);
            }
        }
    }
    void resumeAllEffects() override {
        for (int c = 0; c < kChannelCount; ++c) {
            channels_[c].pausedByGame = false;
            if (!suspended_) mixer().resume(c);
        }
    }
    void setEffectsVolume(float v) override {
        effectsVolume_ = v;
        for (int c = 0; c < kChannelCount; ++c) applyChannelVolume(c);
    }
    float getEffectsVolume() const override { return effectsVolume_; }

    void setSuspended(bool suspended) override {
        if (suspended == suspended_) return;
        suspended_ = suspended;
        if (suspended) {
            pauseChannel(-1);
            mixer().pauseMusic();
            return;
        }
        for (int c = 0; c < kChannelCount; ++c) {
            if (!channels_[c].pausedByGame) mixer().resume(c);
        }
        if (musicState_ == MusicState::Playing) mixer().resumeMusic();
    }
    void setMuted(bool muted) override {
        muted_ = muted;
        mixer().masterVolume(muted ? 0 : MIX_MAX_VOLUME);
        applyMusicVolume();
    }
    bool isMuted() const override { return muted_; }

private:
    // SDL_mixer records a channel's pause as the SDL_GetTicks() of the call and
    // reads a pause recorded as 0 as "not paused", so a pause in the first
    // millisecond after SDL starts (or when the 32-bit count wraps) would not
    // take: the effect would go on playing. Let the count leave 0 first.
    static void pauseChannel(int channel) {
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        mixer().pause(channel);
    }

    int channelOf(std::uint32_t id) const {
        if (id == 0) return -1;
        for (int c = 0; c < kChannelCount; ++c) {
            if (channels_[c].id == id) return mixer().playing(c) != 0 ? c : -1;
        }
        return -1;
    }

    Mix_Chunk* loadChunk(const std::string& file) {
        const auto known = chunks_.find(file);
        if (known != chunks_.end()) return known->second.get();
        std::string why;
        ChunkPtr chunk;
        if (SDL_RWops* stream = openSound(file, why)) {
            chunk.reset(mixer().loadWavRw(stream, 1));
            if (!chunk) why = decoderError();
        }
        if (!chunk) warnings_.warnOnce(file, why);
        // A file that failed stays null, so it is neither retried nor warned again.
        return chunks_.emplace(file, std::move(chunk)).first->second.get();
    }

    // The sound `file` as a stream for the mixer to read and close; null when
    // it is no file to read, with `why` empty when it is missing, else the reason.
    SDL_RWops* openSound(const std::string& file, std::string& why) const {
        OpenedAsset opened = openAssetFile(soundPath(assetDir_, file), kMaxSoundFileBytes);
        why = opened.fault == AssetFault::Missing ? "" : describeAssetFault(opened.fault, kMaxSoundFileBytes);
        if (!opened.file) return nullptr;
        SDL_RWops* stream = SDL_RWFromFP(opened.file.get(), SDL_TRUE);
        if (stream == nullptr) {
            why = SDL_GetError();
            return nullptr;
        }
        opened.file.release();  // the stream closes it
        return stream;
    }

    void applyChannelVolume(int channel) {
        mixer().volume(channel,
                       mixerVolume(clampVolume(effectsVolume_) * clampVolume(channels_[channel].gain)));
    }
    static void applyPan(int channel, float pan) {
        const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        const auto left = static_cast<Uint8>(255 * (p > 0 ? 1 - p : 1));
        const auto right = static_cast<Uint8>(255 * (p < 0 ? 1 + p : 1));
        mixer().setPanning(channel, left, right);  // 255, 255 removes the effect from a reused channel
    }
    void applyMusicVolume() { mixer().volumeMusic(muted_ ? 0 : mixerVolume(musicVolume_)); }

    std::string assetDir_;
    SoundWarnings warnings_;
    std::map<std::string, ChunkPtr> chunks_;
    MusicPtr music_;
    MusicState musicState_ = MusicState::Stopped;
    std::vector<Channel> channels_;
    EffectIds ids_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool suspended_ = false;
    bool muted_ = false;
};

double secondsSinceStart() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::unique_ptr<Audio> createMixerAudio(const std::string& assetDir) {
    std::string why;
    if (!openMixerLibrary(why)) {
        warn("cannot load the mixer (%s); sound is silent", why.c_str());
        return createSilentAudio(assetDir, secondsSinceStart);
    }
    if (!openMixer()) return createSilentAudio(assetDir, secondsSinceStart);
    return std::make_unique<MixerAudio>(assetDir);
}

}  // namespace engine
