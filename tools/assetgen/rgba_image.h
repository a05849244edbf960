#pragma once
// A picture as plain 8-bit RGBA with straight (not premultiplied) alpha, the form
// a PNG decoder hands the game. The generator reads its cairo canvases into it to
// judge what the player will see, and the pack test reads the pack's PNGs into it.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, r g b a

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

    std::uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

/// The pixels of an ARGB32 cairo image surface, un-premultiplied.
RgbaImage rgbaFromSurface(cairo_surface_t* surface);

}  // namespace assetgen
