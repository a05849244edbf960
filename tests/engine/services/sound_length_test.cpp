#include "sound_length.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/services/asset_file.h"
#include "test_support.h"

namespace engine {
namespace {

using test::TempDir;
using test::writeFile;

TEST(SoundLength, WavLengthIsExact) {
    TempDir dir;
    writeFile(dir.file("half.wav"), test::makeWav(11025, 22050));
    const SoundLength length = readSoundLength(dir.file("half.wav"));
    ASSERT_TRUE(length.seconds);
    EXPECT_DOUBLE_EQ(*length.seconds, 0.5);
}

struct Mp3Case {
    const char* what;
    const char* lameOptions;
    std::uint32_t rate;
    bool tagged;  // the encoder wrote its delay and padding into the first frame
    std::uint32_t samplesPerFrame;
};

// One second of tone through the encoder in several shapes. With the
// encoder's tag, gapless decoding takes the delay and padding off again and
// the length is the tone's to the sample; without it (the encoder leaves it
// out with -t, or when a frame is too small to hold it) every frame plays, a
// little more than the tone.
TEST(SoundLength, Mp3LengthIsTheGaplessDecodedLength) {
    const Mp3Case cases[] = {
        {"constant bitrate, stereo 44.1 kHz", "-b 128 -m s", 44100, true, 1152},
        {"variable bitrate", "-V 4", 44100, true, 1152},
        {"MPEG-2, mono 22.05 kHz", "-b 64 -m m", 22050, true, 576},
        {"MPEG-2.5, 11.025 kHz", "-b 32 -m m", 11025, true, 576},
        {"ID3v2 tag in front", "-b 64 --id3v2-only --tt Title --ta Artist", 44100, true, 1152},
        {"no encoder tag", "-b 128 -t", 44100, false, 1152},
        {"frames too small for the tag", "-b 32 -m m", 22050, false, 576},
    };
    for (const Mp3Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeFile(dir.file("tone.wav"), test::makeWav(c.rate, c.rate));
        test::encodeMp3(dir.file("tone.wav"), dir.file("tone.mp3"), c.lameOptions);
        const SoundLength length = readSoundLength(dir.file("tone.mp3"));
        ASSERT_TRUE(length.seconds) << length.error;
        const double samples = *length.seconds * c.rate;
        if (c.tagged) {
            EXPECT_DOUBLE_EQ(samples, double(c.rate));
        } else {
            EXPECT_NEAR(std::remainder(samples, c.samplesPerFrame), 0.0, 1e-6) << samples << " samples";
            EXPECT_GT(*length.seconds, 1.0);
            EXPECT_LT(*length.seconds, 1.1);
        }
    }
}

// The frame count in the encoder's tag is not trusted: a file cut short plays
// what it holds.
TEST(SoundLength, ACutFileLastsAsLongAsTheFramesItHolds) {
    TempDir dir;
    writeFile(dir.file("tone.wav"), test::makeWav(44100, 44100));
    test::encodeMp3(dir.file("tone.wav"), dir.file("tone.mp3"), "-b 128");
    const std::string mp3 = test::readFile(dir.file("tone.mp3"));
    const std::optional<double> half = mp3Seconds(std::string_view(mp3).substr(0, mp3.size() / 2));
    ASSERT_TRUE(half);
    EXPECT_GT(*half, 0.4);
    EXPECT_LT(*half, 0.6);
}

TEST(SoundLength, JunkBeforeTheFirstFrameIsSkipped) {
    TempDir dir;
    writeFile(dir.file("tone.wav"), test::makeWav(44100, 44100));
    test::encodeMp3(dir.file("tone.wav"), dir.file("tone.mp3"), "-b 128");
    const std::string mp3 = test::readFile(dir.file("tone.mp3"));
    ASSERT_TRUE(mp3Seconds(mp3));
    EXPECT_DOUBLE_EQ(*mp3Seconds("junk \xFF\xE0 junk" + mp3), *mp3Seconds(mp3));
}

TEST(SoundLength, FilesThatAreNoSoundHaveNoLengthAndSayWhy) {
    TempDir dir;
    const SoundLength missing = readSoundLength(dir.file("nope.mp3"));
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.seconds);
    EXPECT_EQ(missing.error, "");
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"text.mp3", "this is no sound at all, just text in a file\n", "no MP3 frames"},
        {"empty.mp3", "", "no MP3 frames"},
        {"bad.wav", std::string("RIFF\x10\0\0\0WAVEfmt junk", 20), "bad WAV data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.file(c.name), c.bytes);
        const SoundLength length = readSoundLength(dir.file(c.name));
        EXPECT_FALSE(length.missing);
        EXPECT_FALSE(length.seconds);
        EXPECT_EQ(length.error, c.error);
    }
}

// A folder once aborted the game here, and a pipe hung it.
TEST(SoundLength, WhatIsNoSoundFileIsRefusedUnreadAndSaysWhy) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.mp3"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.mp3").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("endless.mp3"));
    std::ofstream(dir.file("huge.mp3")).close();
    std::filesystem::resize_file(dir.file("huge.mp3"), kMaxSoundFileBytes + 1);  // sparse
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"folder.mp3", "not a regular file"},
        {"pipe.mp3", "not a regular file"},
        {"endless.mp3", "not a regular file"},
        {"huge.mp3", "larger than 128 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundLength length = readSoundLength(dir.file(c.name));
        EXPECT_FALSE(length.missing);
        EXPECT_FALSE(length.seconds);
        EXPECT_EQ(length.error, c.error);
    }
}

}  // namespace
}  // namespace engine
