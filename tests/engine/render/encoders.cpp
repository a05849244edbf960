#include "encoders.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <plist/plist.h>
#include <tiffio.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine::test {

namespace {

// A plist_t is a plain void pointer, so a unique_ptr to void can own it; freeing the root frees
// the whole tree.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Bytes compressed(std::span<const std::uint8_t> bytes, bool gzip) {
    z_stream stream{};
    // 15 asks for the largest window, 32 KiB, and adding 16 makes zlib write a gzip header and
    // trailer in place of its own.
    EXPECT_EQ(
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY),
        Z_OK);
    // deflateBound allows for the worst case, so a single call with Z_FINISH can take all the
    // input; the surplus is cut off afterwards.
    Bytes out(deflateBound(&stream, uLong(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64Of(std::span<const std::uint8_t> bytes) {
    const PlistPtr data(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(data.get(), &xml, &length);
    // Copied before the library's buffer is freed.
    const std::string text(xml, length);
    plist_to_xml_free(xml);
    // Skips the six characters of the opening tag.
    const std::size_t begin = text.find("<data>") + 6, end = text.find("</data>");
    EXPECT_NE(end, std::string::npos) << text;
    return text.substr(begin, end - begin);
}

std::string binaryPlistOf(const std::string& xml) {
    plist_t parsed = nullptr;
    plist_from_xml(xml.data(), std::uint32_t(xml.size()), &parsed);
    const PlistPtr root(parsed);
    EXPECT_NE(root, nullptr) << xml;
    char* binary = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &binary, &length);
    // Built with its length, because a binary plist can contain zero bytes.
    const std::string bytes(binary, length);
    plist_to_bin_free(binary);
    return bytes;
}

Bytes solidPng(int w, int h, Rgba color) {
    std::vector<Rgba> pixels(std::size_t(w * h), color);
    // The surface borrows the pixels without copying them, so the vector must outlive it.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // A memory stream cannot grow: the whole PNG has to fit in these 64 KiB.
    Bytes out(std::size_t(64) << 10);
    SDL_RWops* memory = SDL_RWFromMem(out.data(), int(out.size()));
    EXPECT_EQ(IMG_SavePNG_RW(picture, memory, 0), 0) << IMG_GetError();
    // The save was told to leave the stream open, so its position still gives the number of bytes
    // written.
    out.resize(std::size_t(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    SDL_FreeSurface(picture);
    return out;
}

Bytes halvesJpeg(int w, int h, Rgba left, Rgba right) {
    std::vector<Rgba> pixels(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[std::size_t(y * w + x)] = x < w / 2 ? left : right;
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    Bytes out(std::size_t(64) << 10);
    SDL_RWops* memory = SDL_RWFromMem(out.data(), int(out.size()));
    EXPECT_EQ(IMG_SaveJPG_RW(picture, memory, 0, 90), 0) << IMG_GetError();
    out.resize(std::size_t(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    SDL_FreeSurface(picture);
    return out;
}

Bytes solidTiff(int w, int h, Rgba color) {
    // libtiff writes to a file: an anonymous one, read back once the TIFF is closed.
    const std::unique_ptr<std::FILE, FileClose> file(std::tmpfile());
    // TIFFClose closes the descriptor it was given; the duplicate leaves the FILE usable for
    // reading back.
    TIFF* tiff = TIFFFdOpen(dup(fileno(file.get())), "picture.tif", "w");
    EXPECT_NE(tiff, nullptr);
    const std::uint16_t alpha[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(w));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(h));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, alpha);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(h));
    std::vector<Rgba> row(std::size_t(w), color);
    for (int y = 0; y < h; ++y) EXPECT_EQ(TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0), 1);
    TIFFClose(tiff);
    // The duplicate shares its file position with the original, so reading must first return to
    // the start.
    std::rewind(file.get());
    Bytes out;
    for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) out.push_back(std::uint8_t(c));
    return out;
}

}  // namespace engine::test
