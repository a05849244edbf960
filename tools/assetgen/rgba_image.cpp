/*
 * Copies a cairo surface into straight RGBA bytes, one pixel at a time.
 */
#include "rgba_image.h"

#include <algorithm>

namespace assetgen {

RgbaImage rgbaFromSurface(cairo_surface_t* surface) {
    // Drawing still pending must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    RgbaImage image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by the stride, which may be larger than width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            std::uint8_t* out = image.at(x, y);
            out[3] = std::uint8_t(a);
            if (a == 0) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            // Cairo keeps colour premultiplied by alpha; undo it with rounding.
            for (int c = 0; c < 3; ++c) {
                const unsigned premultiplied = (argb >> (16 - 8 * c)) & 0xff;
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. The min() guards against a colour above its alpha.
                out[c] = std::uint8_t(std::min(255u, (premultiplied * 255 + a / 2) / a));
            }
        }
    }
    return image;
}

}  // namespace assetgen
