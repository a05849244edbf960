#pragma once
// Writing synthesised sounds: a 16-bit WAV, then MP3 through the lame encoder.

#include <filesystem>

#include "sound_synth.h"

namespace assetgen {

/// Writes `sound` as a mono 16-bit PCM WAV; throws std::runtime_error on failure.
void writeWav(const std::filesystem::path& path, const Sound& sound);

/// Encodes `wav` into `mp3` with lame (mono, constant bit rate, no resampling, so
/// a loop keeps its exact length); throws std::runtime_error when lame fails.
void encodeMp3(const std::filesystem::path& lame, const std::filesystem::path& wav,
               const std::filesystem::path& mp3);

}  // namespace assetgen
