#include "picture_decoding.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

#include "engine/services/asset_file.h"
#include "picture_coverage.h"
#include "png_reading.h"
#include "surface.h"

namespace engine {

bool premultiply(std::vector<std::uint8_t>& pixels) {
    bool opaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint32_t a = pixels[i + 3];
        // Full alpha leaves the colours as they are, so the pixel is skipped.
        if (a == 255) continue;
        opaque = false;
        std::uint32_t word;
        std::memcpy(&word, &pixels[i], 4);
        // The masks expect alpha in the word's top byte, as on a little-endian machine. For a
        // channel of 200 at alpha 128, t is 25728 and the result 100.
        std::uint32_t rb = (word & 0x00ff00ffu) * a + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        std::uint32_t g = ((word >> 8) & 0xffu) * a + 0x80u;
        g = ((g + (g >> 8)) >> 8) & 0xffu;
        word = rb | (g << 8) | (word & 0xff000000u);
        std::memcpy(&pixels[i], &word, 4);
    }
    return opaque;
}

namespace {

// SDL_image's one-time set-up, done once for the process however many threads
// ask, before the first picture it decodes.
void startImageLibrary() {
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::optional<RgbaRows> decodeRows(std::span<const std::uint8_t> bytes) {
#ifdef CASOLARA_PNG_WITHOUT_SDL
    // Every picture of the pack is a PNG: read so, a start loads no SDL for its pictures.
    if (readPngSize(bytes)) return readPngAsRgba(bytes);
#endif
    startImageLibrary();
    SurfacePtr rgba = decodePictureAsRgba(bytes);
    if (!rgba) return std::nullopt;
    return RgbaRows{copyPixels(*rgba), rgba->w, rgba->h};
}

}  // namespace

DecodedPicture decodePicture(const std::string& path, int maxSide) {
    DecodedPicture result;
    const AssetBytes file = readAssetFile(path, kMaxPictureFileBytes);
    if (!file.bytes) {
        result.missing = file.fault == AssetFault::Missing;
        result.reason = describeAssetFault(file.fault, kMaxPictureFileBytes);
        return result;
    }
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.bytes->data()), file.bytes->size());
    // Refused from its header, before the decoder sets aside room for every
    // pixel it claims: a few bytes can claim gigabytes.
    const std::optional<PictureDimensions> size = readPictureSize(bytes);
    if (!size) return result;
    const std::string claimed =
        std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
    if (std::uint64_t{size->width} * size->height > kMostPicturePixels) {
        const std::string cap = std::to_string(kMostPictureSquareSide);
        result.reason = claimed + ", more than the " + cap + " x " + cap + " a picture may have";
        return result;
    }
    if (size->width > std::uint32_t(maxSide) || size->height > std::uint32_t(maxSide)) {
        result.reason = claimed + ", more than the GL's largest texture side " + std::to_string(maxSide);
        result.longestSide = int(std::max(size->width, size->height));
        return result;
    }
    std::optional<RgbaRows> rgba = decodeRows(bytes);
    if (!rgba) return result;
    Picture picture{std::move(rgba->pixels), rgba->width, rgba->height, false, nullptr};
    picture.opaque = premultiply(picture.pixels);
    if (!picture.opaque)
        picture.coverage = measureCoverage(picture.pixels.data(), picture.width, picture.height);
    result.picture = std::move(picture);
    return result;
}

std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, int maxSide) {
    std::vector<DecodedPicture> pictures(paths.size());
    if (paths.empty()) return pictures;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < paths.size();) pictures[i] = decodePicture(paths[i], maxSide);
    };
    const unsigned workers = std::min(
        {std::max(1u, std::thread::hardware_concurrency()), kMostDecodingThreads, unsigned(paths.size())});
    std::vector<std::thread> threads;
    try {
        while (threads.size() + 1 < workers) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started, and this one, share the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
    return pictures;
}

}  // namespace engine
