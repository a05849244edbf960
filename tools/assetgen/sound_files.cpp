/*
 * Stores a rendered sound as a WAV and has the lame program turn a WAV into an MP3. writeWav()
 * knows every header size from the sample count, so it writes straight through. encodeMp3() starts
 * lame as a child process and blocks until it ends; it needs a finished WAV, which is closed when
 * writeWav() returns.
 */
#include "sound_files.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace assetgen {

namespace {

void put16(std::ofstream& out, uint16_t v) {
    // WAV numbers are little-endian; splitting by shifts gives that order on any host.
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(bytes, 4);
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three change
    // together with the sample format.
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float v : sound.samples) {
        // Clamping first keeps loud samples from wrapping round in 16 bits. -1.0 becomes -32767,
        // stored as 0x8001.
        put16(out, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void encodeMp3(const std::filesystem::path& lame, const std::filesystem::path& wav,
               const std::filesystem::path& mp3) {
    // Arguments go to lame directly, not through a shell: pack names hold spaces.
    std::vector<std::string> args = {lame.string(), "--quiet",    "-m",   "m",          "-b",
                                     "96",          "--resample", "44.1", wav.string(), mp3.string()};
    std::vector<char*> argv;
    for (auto& a : args) {
        // These pointers reach into the strings of `args`, which must stay unchanged until the
        // spawn.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot run " + lame.string());
    }
    int status = 0;
    // The exit code means something only after a normal exit, so a lame killed by a signal is
    // caught first.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("lame failed to encode " + mp3.filename().string());
    }
}

}  // namespace assetgen
