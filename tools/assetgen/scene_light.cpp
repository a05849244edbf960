/*
 * Works out the light of a scene and multiplies it into pixels. SceneLight::at() gives the
 * multiplier for one point, the LightMap constructor samples it at the centre of each cell, and
 * apply() only looks the stored values up. The map keeps no link to its SceneLight, so a changed
 * light needs a new map.
 */
#include "scene_light.h"

#include <algorithm>
#include <cstdint>

namespace assetgen {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kPictureWidth = kWidth;
constexpr double kPictureHeight = kHeight;
constexpr double kBrightest = 1.12;
constexpr int kCell = 2;
constexpr int kCellsWide = kWidth / kCell;
constexpr int kCellsHigh = kHeight / kCell;

}  // namespace

Colour SceneLight::at(double x, double y) const {
    const double dx = (x - kPictureWidth / 2) / (kPictureWidth / 2);
    const double dy = (y - kPictureHeight / 2) / (kPictureHeight / 2);
    const double corner = std::min(1.0, (dx * dx + dy * dy) / 2.0);
    // `corner` is 0 in the middle, 0.5 halfway along an edge and 1 in a corner. Squaring it keeps
    // the middle bright: a vignette of 0.4 takes 0.1 at the edge and 0.4 in the corner.
    const double dim = 1.0 - vignette * corner * corner;
    Colour m{ambient.r * dim, ambient.g * dim, ambient.b * dim, 1.0};
    for (const LightPool& pool : pools) {
        const double px = x - pool.x, py = y - pool.y;
        // Squared distance over squared radius needs no root. Halfway out t is 0.25, leaving
        // 0.5625 of the strength, and the pool fades to nothing at its rim.
        const double t = (px * px + py * py) / (pool.radius * pool.radius);
        if (t >= 1.0) {
            continue;
        }
        const double fall = (1.0 - t) * (1.0 - t) * pool.strength;
        m.r += pool.colour.r * fall;
        m.g += pool.colour.g * fall;
        m.b += pool.colour.b * fall;
    }
    // Overlapping pools add up, so the sum is capped here.
    return {std::min(m.r, kBrightest), std::min(m.g, kBrightest), std::min(m.b, kBrightest), 1.0};
}

LightMap::LightMap(const SceneLight& light) : multipliers_(size_t(kCellsWide) * kCellsHigh * 3) {
    // Cells are stored row by row, three floats each; the index in apply() relies on this order.
    float* m = multipliers_.data();
    for (int y = 0; y < kCellsHigh; ++y) {
        for (int x = 0; x < kCellsWide; ++x, m += 3) {
            const Colour c = light.at((x + 0.5) * kCell, (y + 0.5) * kCell);
            m[0] = float(c.r);
            m[1] = float(c.g);
            m[2] = float(c.b);
        }
    }
}

void LightMap::apply(cairo_surface_t* surface, int originX, int originY) const {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        // Clamping comes before the division, so row -5 uses cell 0 and row 800 uses cell 383.
        const int cy = std::clamp(originY + y, 0, kHeight - 1) / kCell;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            if (a == 0) {
                continue;
            }
            const int cx = std::clamp(originX + x, 0, kWidth - 1) / kCell;
            const float* m = &multipliers_[(size_t(cy) * kCellsWide + size_t(cx)) * 3];
            // Premultiplied channels may not pass their alpha.
            auto lit = [a](std::uint32_t channel, float factor) {
                // Adding 0.5 rounds to the nearest value. With alpha 128, a channel of 120 times
                // 1.12 comes to 134.9 and is held at 128.
                return std::uint32_t(std::clamp(channel * factor + 0.5f, 0.0f, float(a)));
            };
            row[x] = (a << 24) | (lit((argb >> 16) & 0xff, m[0]) << 16) |
                     (lit((argb >> 8) & 0xff, m[1]) << 8) | lit(argb & 0xff, m[2]);
        }
    }
    // Cairo has to be told that the pixels changed behind its back, the counterpart of the flush
    // above.
    cairo_surface_mark_dirty(surface);
}

}  // namespace assetgen
