#pragma once
// A PNG (a screenshot, a picture of the pack) read into plain RGBA rows, top
// row first, for tests that compare or measure pixels.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // empty when the file could not be read
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
};

inline RgbaPicture readPngPixels(const std::string& path) {
    RgbaPicture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(
            picture.rgba.data() + std::size_t(y) * std::size_t(picture.width) * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
            std::size_t(picture.width) * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace testing_support
