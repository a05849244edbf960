// The picture a particle file carries: gzip-compressed PNG or TIFF, decoded
// from memory; anything else is refused.

#include "embedded_picture.h"

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <string>

#include "encoders.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

Rgba firstPixel(SDL_Surface& rgba) {
    const std::vector<std::uint8_t> pixels = copyPixels(rgba);
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

TEST(EmbeddedPicture, DecodesGzippedPngAndTiff) {
    const Rgba kOrange{255, 128, 0, 255};
    const struct {
        const char* what;
        Bytes picture;
        bool gzip;
    } cases[] = {
        {"PNG", solidPng(3, 2, kOrange), true},
        {"TIFF", solidTiff(3, 2, kOrange), true},
        {"PNG in a zlib stream", solidPng(3, 2, kOrange), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture = decodeEmbeddedPicture(compressed(c.picture, c.gzip));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 3);
        EXPECT_EQ(picture->h, 2);
        EXPECT_EQ(firstPixel(*picture), kOrange);
    }
}

TEST(EmbeddedPicture, RefusesWhatIsNoCompressedPicture) {
    const Bytes png = solidPng(2, 2, kRed);
    const Bytes gzipped = compressed(png);
    const std::string text = "not a picture";
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"a picture not compressed", png},
        {"a cut-off stream", Bytes(gzipped.begin(), gzipped.begin() + std::ptrdiff_t(gzipped.size() / 2))},
        {"compressed text", compressed(Bytes(text.begin(), text.end()))},
        {"a picture wider than a texture", compressed(solidPng(kMaxCarriedPictureSide + 1, 1, kRed))},
        {"a picture taller than a texture", compressed(solidTiff(1, kMaxCarriedPictureSide + 1, kRed))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeEmbeddedPicture(c.bytes), nullptr) << c.what;
    }
}

// An all-black w × h greyscale PNG, written row by row so that even a huge one
// takes a few kilobytes to hold (its rows deflate about a thousand to one).
Bytes blackGreyPng(std::uint32_t w, std::uint32_t h) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto put32 = [](Bytes& to, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) to.push_back(std::uint8_t(v >> shift));
    };
    const auto chunk = [&](const char* type, const Bytes& data) {
        put32(png, std::uint32_t(data.size()));
        Bytes typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        png.insert(png.end(), typed.begin(), typed.end());
        put32(png, std::uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
    };
    Bytes header;
    put32(header, w);
    put32(header, h);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, no filter, no interlace
    chunk("IHDR", header);
    z_stream z{};
    deflateInit(&z, 9);
    const Bytes row(w + 1, 0);  // filter byte "none" and the row's pixels
    Bytes idat, buffer(1 << 16);
    for (std::uint32_t y = 0; y <= h; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = y < h ? uInt(row.size()) : 0;
        const int flush = y < h ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            idat.insert(idat.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return png;
}

// The peak resident size, in MiB, as the kernel counts it for this process.
long peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return -1;
}

// An 8192 × 8192 picture inflates from a few hundred bytes: it is refused on
// its header, before any decoder sets aside its pixels (320 MiB, and a larger
// one gigabytes), in a child process so the peak is its own.
TEST(EmbeddedPicture, APictureTooLargeIsRefusedBeforeItsPixelsAreMade) {
    const Bytes gzipped = compressed(blackGreyPng(8192, 8192));
    ASSERT_LT(gzipped.size(), 4096u);
    const Bytes small = compressed(blackGreyPng(16, 16));
    ASSERT_NE(decodeEmbeddedPicture(small), nullptr) << "the encoder makes a picture the decoder reads";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const long before = peakResidentMiB();
        const bool refused = decodeEmbeddedPicture(gzipped) == nullptr;
        _exit(refused && before >= 0 && peakResidentMiB() - before < 32 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused late, or after making its pixels";
}

}  // namespace
}  // namespace engine::test
