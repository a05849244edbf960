#include "embedded_picture.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Far above any particle picture; a file that inflates past it is refused
// rather than filling the memory.
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;
constexpr std::size_t kInflateStep = std::size_t{64} << 10;

class Inflater {
public:
    // 15 + 32: the largest window, and a gzip or a zlib header, whichever it is.
    Inflater() : ready_(inflateInit2(&stream_, 15 + 32) == Z_OK) {}
    ~Inflater() {
        if (ready_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    std::optional<std::vector<std::uint8_t>> inflateAll(std::span<const std::uint8_t> compressed) {
        if (!ready_ || compressed.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
        stream_.next_in = compressed.data();
        stream_.avail_in = uInt(compressed.size());
        std::vector<std::uint8_t> out;
        int result = Z_OK;
        while (result == Z_OK) {
            if (out.size() >= kMaxPictureBytes) return std::nullopt;
            const std::size_t produced = out.size();
            out.resize(produced + kInflateStep);
            stream_.next_out = out.data() + produced;
            stream_.avail_out = uInt(kInflateStep);
            result = inflate(&stream_, Z_NO_FLUSH);
            out.resize(produced + kInflateStep - stream_.avail_out);
        }
        // Anything but the stream's proper end is a broken or cut-off stream.
        if (result != Z_STREAM_END) return std::nullopt;
        return out;
    }

private:
    z_stream stream_{};
    bool ready_;
};

// The unsigned number of `width` bytes at `at`, in the file's byte order.
std::optional<std::uint32_t> numberAt(std::span<const std::uint8_t> bytes, std::size_t at, int width,
                                      bool bigEndian) {
    if (at > bytes.size() || std::size_t(width) > bytes.size() - at) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t byte = bytes[at + std::size_t(bigEndian ? i : width - 1 - i)];
        value = (value << 8) | byte;
    }
    return value;
}

// The image width and length fields of a TIFF's first directory.
std::optional<PictureDimensions> tiffSize(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return std::nullopt;
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return std::nullopt;
    if (numberAt(tiff, 2, 2, big) != 42u) return std::nullopt;
    const std::optional<std::uint32_t> directory = numberAt(tiff, 4, 4, big);
    const std::optional<std::uint32_t> entries =
        directory ? numberAt(tiff, *directory, 2, big) : std::nullopt;
    if (!entries) return std::nullopt;
    std::optional<std::uint32_t> width, height;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        const std::size_t entry = std::size_t(*directory) + 2 + std::size_t(i) * 12;
        const std::optional<std::uint32_t> tag = numberAt(tiff, entry, 2, big),
                                           type = numberAt(tiff, entry + 2, 2, big);
        if (!tag || !type) return std::nullopt;
        if (*tag != 256 && *tag != 257) continue;
        constexpr std::uint32_t kShort = 3, kLong = 4;
        if (*type != kShort && *type != kLong) return std::nullopt;
        (*tag == 256 ? width : height) = numberAt(tiff, entry + 8, *type == kShort ? 2 : 4, big);
    }
    if (!width || !height) return std::nullopt;
    return PictureDimensions{*width, *height};
}

// Read from the picture's header, before a decoder sets aside room for all of
// its pixels: a few hundred bytes can inflate to a picture that claims gigabytes.
bool fitsATexture(std::span<const std::uint8_t> picture) {
    std::optional<PictureDimensions> size = readPngSize(picture);
    if (!size) size = tiffSize(picture);
    return size && size->width <= std::uint32_t(kMaxCarriedPictureSide) &&
           size->height <= std::uint32_t(kMaxCarriedPictureSide);
}

}  // namespace

SurfacePtr decodeEmbeddedPicture(std::span<const std::uint8_t> gzipped) {
    const std::optional<std::vector<std::uint8_t>> picture = Inflater().inflateAll(gzipped);
    if (!picture || !fitsATexture(*picture)) return nullptr;
    SurfacePtr decoded = loadPngOrTiffAsRgba(*picture);
    // No texture could hold a larger one.
    if (decoded && (decoded->w > kMaxCarriedPictureSide || decoded->h > kMaxCarriedPictureSide))
        return nullptr;
    return decoded;
}

}  // namespace engine
