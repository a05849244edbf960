#pragma once
// How long a sound file plays, read from the file itself without an audio
// device: MP3 as the decoder plays it (every frame counted, less the encoder's
// delay and padding that gapless decoding takes off), WAV by its header.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SoundLength {
    std::optional<double> seconds;  ///< empty when the file cannot be decoded
    bool missing = false;           ///< the file does not exist
    std::string error;              ///< why it cannot be decoded
};

SoundLength readSoundLength(const std::string& path);
/// The decoded play time of MP3 data; empty when the decoder finds no audio.
std::optional<double> mp3Seconds(std::string_view bytes);

}  // namespace engine
