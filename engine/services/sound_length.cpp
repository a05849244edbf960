#include "sound_length.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/services/asset_file.h"

namespace engine {
namespace {

struct Mpg123Deleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Mpg123Ptr = std::unique_ptr<mpg123_handle, Mpg123Deleter>;

// The decoder reads the bytes in memory through this cursor; it seeks too,
// which the full scan needs.
struct MemoryStream {
    std::string_view bytes;
    std::size_t pos = 0;

    static mpg123_ssize_t read(void* self, void* buffer, std::size_t count) {
        auto& stream = *static_cast<MemoryStream*>(self);
        count = std::min(count, stream.bytes.size() - stream.pos);
        std::memcpy(buffer, stream.bytes.data() + stream.pos, count);
        stream.pos += count;
        return static_cast<mpg123_ssize_t>(count);
    }

    static off_t seek(void* self, off_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(self);
        const off_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? off_t(stream.pos)
                           : whence == SEEK_END ? off_t(stream.bytes.size())
                                                : -1;
        const off_t target = base + offset;
        if (base < 0 || target < 0 || target > off_t(stream.bytes.size())) return -1;
        stream.pos = std::size_t(target);
        return target;
    }
};

// The decoder's reason in words for the warning. It reports a file with no
// audio frame at all (text, an empty file, a lone tag) as the end of the track.
std::string decoderError(mpg123_handle* handle, int code) {
    if (code == MPG123_DONE) return "no MP3 frames";
    return code == MPG123_ERR ? mpg123_strerror(handle) : mpg123_plain_strerror(code);
}

// Opens the decoder on `stream` with gapless decoding on, so the encoder's
// delay and end padding (its tag in the first frame) are not counted, and
// with the decoder's own printouts off: a bad file reaches the game as a
// warning of ours.
SoundLength decodedMp3Length(MemoryStream& stream) {
    SoundLength result;
    int code = MPG123_OK;
    Mpg123Ptr decoder(mpg123_new(nullptr, &code));
    if (!decoder) {
        result.error = mpg123_plain_strerror(code);
        return result;
    }
    mpg123_handle* mh = decoder.get();
    long rate = 0;
    int channels = 0, encoding = 0;
    if ((code = mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0)) != MPG123_OK ||
        (code = mpg123_replace_reader_handle(mh, MemoryStream::read, MemoryStream::seek, nullptr)) !=
            MPG123_OK ||
        (code = mpg123_open_handle(mh, &stream)) != MPG123_OK ||
        (code = mpg123_getformat(mh, &rate, &channels, &encoding)) != MPG123_OK ||
        // Walks every frame: the length is then counted, not estimated from the tag.
        (code = mpg123_scan(mh)) != MPG123_OK) {
        result.error = decoderError(mh, code);
        return result;
    }
    const off_t samples = mpg123_length(mh);
    if (samples <= 0 || rate <= 0) {
        result.error = "no MP3 frames";
        return result;
    }
    result.seconds = double(samples) / double(rate);
    return result;
}

SoundLength mp3Length(std::string_view bytes) {
    MemoryStream stream{bytes};
    return decodedMp3Length(stream);
}

std::optional<double> wavSeconds(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length) == nullptr) return std::nullopt;
    SDL_FreeWAV(samples);
    const double bytesPerSecond = double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels * spec.freq;
    if (bytesPerSecond <= 0) return std::nullopt;
    return length / bytesPerSecond;
}

bool isWav(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

}  // namespace

std::optional<double> mp3Seconds(std::string_view bytes) {
    return mp3Length(bytes).seconds;
}

SoundLength readSoundLength(const std::string& path) {
    SoundLength result;
    const AssetBytes file = readAssetFile(path, kMaxSoundFileBytes);
    if (!file.bytes) {
        result.missing = file.fault == AssetFault::Missing;
        result.error = result.missing ? "" : describeAssetFault(file.fault, kMaxSoundFileBytes);
        return result;
    }
    const std::string& bytes = *file.bytes;
    if (!isWav(bytes)) return mp3Length(bytes);
    result.seconds = wavSeconds(bytes);
    if (!result.seconds) result.error = "bad WAV data";
    return result;
}

}  // namespace engine
