#include "embedded_picture.h"

#define ZLIB_CONST
#include <zlib.h>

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

}  // namespace

SurfacePtr decodeEmbeddedPicture(std::span<const std::uint8_t> gzipped) {
    const std::optional<std::vector<std::uint8_t>> picture = Inflater().inflateAll(gzipped);
    if (!picture) return nullptr;
    SurfacePtr decoded = loadPngOrTiffAsRgba(*picture);
    // No texture could hold a larger one.
    if (decoded && (decoded->w > kMaxCarriedPictureSide || decoded->h > kMaxCarriedPictureSide))
        return nullptr;
    return decoded;
}

}  // namespace engine
