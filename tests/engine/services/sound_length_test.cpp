#include "sound_length.h"

#include <gtest/gtest.h>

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
    double shortest, longest;  // seconds
};

// One second of tone through the encoder in several shapes. With the
// encoder's tag the delay and padding are trimmed as a gapless decoder does;
// without it (the encoder leaves it out with -t, or when a frame is too small
// to hold it) every frame counts, a little more than the tone.
TEST(SoundLength, Mp3LengthComesFromTheFrames) {
    const Mp3Case cases[] = {
        {"constant bitrate, stereo 44.1 kHz", "-b 128 -m s", 44100, 0.999, 1.001},
        {"variable bitrate", "-V 4", 44100, 0.999, 1.001},
        {"MPEG-2, mono 22.05 kHz", "-b 64 -m m", 22050, 0.999, 1.001},
        {"MPEG-2.5, 11.025 kHz", "-b 32 -m m", 11025, 0.999, 1.001},
        {"ID3v2 tag in front", "-b 64 --id3v2-only --tt Title --ta Artist", 44100, 0.999, 1.001},
        {"no encoder tag", "-b 128 -t", 44100, 1.0, 1.1},
        {"frames too small for the tag", "-b 32 -m m", 22050, 1.0, 1.1},
    };
    for (const Mp3Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeFile(dir.file("tone.wav"), test::makeWav(c.rate, c.rate));
        test::encodeMp3(dir.file("tone.wav"), dir.file("tone.mp3"), c.lameOptions);
        const SoundLength length = readSoundLength(dir.file("tone.mp3"));
        ASSERT_TRUE(length.seconds) << length.error;
        EXPECT_GE(*length.seconds, c.shortest);
        EXPECT_LE(*length.seconds, c.longest);
    }
}

TEST(SoundLength, JunkBeforeTheFirstFrameIsSkipped) {
    TempDir dir;
    writeFile(dir.file("tone.wav"), test::makeWav(44100, 44100));
    test::encodeMp3(dir.file("tone.wav"), dir.file("tone.mp3"), "-b 128");
    const std::string mp3 = test::readFile(dir.file("tone.mp3"));
    ASSERT_TRUE(mp3Seconds(mp3));
    EXPECT_DOUBLE_EQ(*mp3Seconds("junk \xFF\xE0 junk" + mp3), *mp3Seconds(mp3));
}

TEST(SoundLength, FilesThatAreNoSoundHaveNoLength) {
    TempDir dir;
    writeFile(dir.file("text.mp3"), "this is no sound at all, just text in a file\n");
    writeFile(dir.file("bad.wav"), "RIFF\x10\0\0\0WAVEfmt junk");
    const SoundLength missing = readSoundLength(dir.file("nope.mp3"));
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.seconds);
    for (const char* name : {"text.mp3", "bad.wav"}) {
        SCOPED_TRACE(name);
        const SoundLength length = readSoundLength(dir.file(name));
        EXPECT_FALSE(length.missing);
        EXPECT_FALSE(length.seconds);
        EXPECT_FALSE(length.error.empty());
    }
}

}  // namespace
}  // namespace engine
