#include "surface.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <limits>

namespace engine {

SurfacePtr loadPngAsRgba(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SurfacePtr loaded;
    // IMG_Load would guess other formats from the contents; our pictures are PNG only.
    if (IMG_isPNG(file)) loaded.reset(IMG_LoadPNG_RW(file));
    SDL_RWclose(file);
    if (!loaded) return nullptr;
    return convertToRgba(loaded.get());
}

SurfacePtr loadPngOrTiffAsRgba(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!memory) return nullptr;
    SurfacePtr loaded;
    if (IMG_isPNG(memory))
        loaded.reset(IMG_LoadPNG_RW(memory));
    else if (IMG_isTIF(memory))
        loaded.reset(IMG_LoadTIF_RW(memory));
    SDL_RWclose(memory);
    if (!loaded) return nullptr;
    return convertToRgba(loaded.get());
}

SurfacePtr convertToRgba(SDL_Surface* surface) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
}

std::vector<std::uint8_t> copyPixels(SDL_Surface& rgba) {
    const std::size_t rowBytes = std::size_t(rgba.w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * std::size_t(rgba.h));
    SDL_LockSurface(&rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * rowBytes, src + std::size_t(y) * std::size_t(rgba.pitch),
                    rowBytes);
    SDL_UnlockSurface(&rgba);
    return pixels;
}

}  // namespace engine
