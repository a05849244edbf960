#include "png_reading.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <limits>

namespace engine {

namespace {

struct ByteSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->at) png_error(png, "the file ends early");
    std::memcpy(into, source->bytes.data() + source->at, length);
    source->at += length;
}

// A broken picture is the caller's to report (once, by name): libpng says nothing of it.
[[noreturn]] void stopAtError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// Every libpng call whose error jumps back to the setjmp here; nothing in this
// frame has a destructor for the jump to skip (the rows and the pointers to
// them belong to the caller).
bool decode(png_structp png, png_infop info, ByteSource& source, RgbaRows& rows,
            std::vector<png_bytep>& rowStarts) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, readBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (width > png_uint_32(std::numeric_limits<int>::max() / 4) ||
        height > png_uint_32(std::numeric_limits<int>::max()))
        return false;
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);  // palettes and low grey depths to 8 bits, a transparent colour to alpha
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // only where the file has no alpha of its own
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) return false;

    rows.width = int(width);
    rows.height = int(height);
    rows.pixels.resize(std::size_t(width) * 4 * height);
    rowStarts.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rowStarts[y] = rows.pixels.data() + std::size_t(y) * width * 4;
    png_read_image(png, rowStarts.data());
    return true;
}

}  // namespace

std::optional<RgbaRows> readPngAsRgba(std::span<const std::uint8_t> png) {
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return std::nullopt;
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopAtError, ignoreWarning);
    if (!reader) return std::nullopt;
    png_infop info = png_create_info_struct(reader);
    ByteSource source{png};
    RgbaRows rows;
    std::vector<png_bytep> rowStarts;
    const bool decoded = info && decode(reader, info, source, rows, rowStarts);
    png_destroy_read_struct(&reader, info ? &info : nullptr, nullptr);
    if (!decoded) return std::nullopt;
    return rows;
}

}  // namespace engine
