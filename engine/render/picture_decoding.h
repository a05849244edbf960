#pragma once
// Picture files decoded for the texture cache: read from the asset folder,
// refused from their header when too large (for the GL, or for the memory a
// picture may take), decoded to RGBA8 and premultiplied by alpha, several side
// by side on the machine's cores.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PictureCoverage;

/// Premultiplies in place; true when every pixel is fully opaque. Each channel
/// becomes round(c · a / 255), as (t + (t >> 8)) >> 8 with t = c · a + 128 (exact
/// for 8-bit values); red and blue go together in the two halves of one word,
/// where neither can carry into the other.
bool premultiply(std::vector<std::uint8_t>& pixels);

/// A decoded picture, premultiplied, before it goes to GL.
struct Picture {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    bool opaque = false;
    std::shared_ptr<const PictureCoverage> coverage;
};

/// A picture file decoded, or why it could not be.
struct DecodedPicture {
    std::optional<Picture> picture;
    bool missing = false;
    std::string reason;   // why a file that is there gives no picture ("" when it does not decode)
    int longestSide = 0;  // a side its header claims, when that side alone refused it
};

/// The side of the square whose pixels are the most a picture may have. The
/// pack's largest picture is a 1024 x 768 background: this leaves an artist's
/// pictures room to spare, and keeps a picture's decoded pixels to 64 MiB
/// however many its few bytes of header claim.
inline constexpr std::uint32_t kMostPictureSquareSide = 4096;
inline constexpr std::uint64_t kMostPicturePixels =
    std::uint64_t{kMostPictureSquareSide} * kMostPictureSquareSide;

/// Each decoding thread holds a decoded picture and its converted copy at once,
/// and keeps what it freed for its next picture: past four, more threads only cost memory.
inline constexpr unsigned kMostDecodingThreads = 4;

/// Decodes the picture file at `path`; refused when a side is longer than
/// `maxSide` or it has more than kMostPicturePixels pixels.
DecodedPicture decodePicture(const std::string& path, int maxSide);
/// Decodes `paths` side by side on the machine's cores: a hidden-object level
/// asks for sixty pictures at once, and each decodes on its own (the decoder
/// works on one picture's own state; only the upload to GL waits for the main
/// thread). The results keep the order of `paths`.
std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, int maxSide);

}  // namespace engine
