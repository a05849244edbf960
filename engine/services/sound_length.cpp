#include "sound_length.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

struct FrameHeader {
    int sampleRate = 0;
    int samplesPerFrame = 0;
    std::size_t bytes = 0;
    std::size_t infoTagOffset = 0;  ///< where a Xing/Info tag would start in this frame
};

constexpr int kMpeg1Bitrates[3][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // layer III
};
constexpr int kMpeg2Bitrates[3][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},  // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},       // layers II, III
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr int kMpeg1SampleRates[3] = {44100, 48000, 32000};

std::uint32_t readBigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Free-format frames (bitrate index 0) have no length in the header: not handled.
std::optional<FrameHeader> parseFrameHeader(const unsigned char* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3;  // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
    const int layerBits = (p[1] >> 1) & 3;    // 1 layer III, 2 layer II, 3 layer I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = versionBits == 3;
    const int layer = 4 - layerBits;
    const int padding = (p[2] >> 1) & 1;
    const bool mono = (p[3] >> 6) == 3;
    const int kbps = (mpeg1 ? kMpeg1Bitrates : kMpeg2Bitrates)[layer - 1][bitrateIndex];

    FrameHeader header;
    header.sampleRate = kMpeg1SampleRates[rateIndex] >> (mpeg1 ? 0 : versionBits == 2 ? 1 : 2);
    header.samplesPerFrame = layer == 1 ? 384 : (layer == 3 && !mpeg1) ? 576 : 1152;
    const long bitsPerSecond = kbps * 1000L;
    if (layer == 1)
        header.bytes = static_cast<std::size_t>((12 * bitsPerSecond / header.sampleRate + padding) * 4);
    else
        header.bytes = static_cast<std::size_t>(
            header.samplesPerFrame / 8 * bitsPerSecond / header.sampleRate + padding);
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    header.infoTagOffset = layer == 3 ? 4 + sideInfo : 0;
    return header;
}

std::size_t skipId3v2Tags(std::string_view bytes) {
    std::size_t pos = 0;
    while (bytes.size() >= pos + 10 && bytes.substr(pos, 3) == "ID3") {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        const std::size_t size =
            (std::size_t{p[6]} << 21) | (std::size_t{p[7]} << 14) | (std::size_t{p[8]} << 7) | p[9];
        const bool footer = (p[5] & 0x10) != 0;
        pos += 10 + size + (footer ? 10 : 0);
    }
    return pos;
}

std::optional<FrameHeader> frameAt(std::string_view bytes, std::size_t pos) {
    if (pos + 4 > bytes.size()) return std::nullopt;
    auto header = parseFrameHeader(reinterpret_cast<const unsigned char*>(bytes.data() + pos));
    if (!header || pos + header->bytes > bytes.size()) return std::nullopt;
    return header;
}

// The first frame whose successor is a frame too (or the end), so that stray
// sync bits in leading junk are not taken for audio.
std::optional<std::size_t> findFirstFrame(std::string_view bytes, std::size_t from) {
    for (std::size_t pos = from; pos + 4 <= bytes.size(); ++pos) {
        const auto header = frameAt(bytes, pos);
        if (!header) continue;
        const std::size_t next = pos + header->bytes;
        if (next == bytes.size() || frameAt(bytes, next)) return pos;
    }
    return std::nullopt;
}

struct InfoTag {
    std::optional<std::uint32_t> frames;  ///< audio frames, not counting the tag's own
    std::uint32_t trimmedSamples = 0;     ///< encoder delay plus end padding
};

// The Xing/Info tag an encoder writes into a silent first frame.
std::optional<InfoTag> readInfoTag(std::string_view frame, std::size_t offset) {
    if (offset == 0 || frame.size() < offset + 8) return std::nullopt;
    const std::string_view id = frame.substr(offset, 4);
    if (id != "Xing" && id != "Info") return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(frame.data());
    const std::uint32_t flags = readBigEndian32(p + offset + 4);
    std::size_t pos = offset + 8;
    InfoTag tag;
    if ((flags & 1) != 0 && frame.size() >= pos + 4) {
        tag.frames = readBigEndian32(p + pos);
        pos += 4;
    }
    pos += ((flags & 2) != 0 ? 4 : 0) + ((flags & 4) != 0 ? 100 : 0) + ((flags & 8) != 0 ? 4 : 0);
    // The encoder's extension: delay and padding, 12 bits each, at byte 21.
    constexpr std::size_t kDelayOffset = 21;
    if (frame.size() >= pos + kDelayOffset + 3 &&
        (frame.substr(pos, 4) == "LAME" || frame.substr(pos, 4) == "Lavc" ||
         frame.substr(pos, 4) == "Lavf")) {
        const unsigned char* d = p + pos + kDelayOffset;
        const std::uint32_t delay = (std::uint32_t{d[0]} << 4) | (d[1] >> 4);
        const std::uint32_t padding = ((std::uint32_t{d[1]} & 0x0F) << 8) | d[2];
        tag.trimmedSamples = delay + padding;
    }
    return tag;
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
    const auto first = findFirstFrame(bytes, skipId3v2Tags(bytes));
    if (!first) return std::nullopt;
    const FrameHeader header = *frameAt(bytes, *first);
    const auto tag = readInfoTag(bytes.substr(*first, header.bytes), header.infoTagOffset);

    std::uint64_t samples = 0;
    if (tag && tag->frames) {
        samples = std::uint64_t{*tag->frames} * header.samplesPerFrame;
    } else {
        std::size_t pos = *first + (tag ? header.bytes : 0);
        while (const auto frame = frameAt(bytes, pos)) {
            samples += frame->samplesPerFrame;
            pos += frame->bytes;
        }
    }
    if (tag) samples -= std::min<std::uint64_t>(samples, tag->trimmedSamples);
    if (samples == 0) return std::nullopt;
    return double(samples) / header.sampleRate;
}

SoundLength readSoundLength(const std::string& path) {
    SoundLength result;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error;
        result.missing = !std::filesystem::exists(path, error);
        result.error = result.missing ? "" : "cannot be opened";
        return result;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    result.seconds = isWav(bytes) ? wavSeconds(bytes) : mp3Seconds(bytes);
    if (!result.seconds) result.error = isWav(bytes) ? "bad WAV data" : "no MP3 frames";
    return result;
}

}  // namespace engine
