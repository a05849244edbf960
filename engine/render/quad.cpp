/*
 * Turns a node's rectangle, transform and colour into the four vertices the renderer queues:
 * callers map picture fractions with uvWithin, pick a colour, then pass both to makeQuad.
 */
#include "quad.h"

#include "engine/render/texture.h"

namespace engine {

UvRect uvWithin(const Texture& texture, const UvRect& local) {
    const TextureArea& area = texture.getUv();
    // Linear steps between the area's edges: with left 0.5 and right 0.75, a fraction of 0.5 gives
    // 0.625.
    const auto u = [&](float f) { return area.left + (area.right - area.left) * f; };
    const auto v = [&](float f) { return area.top + (area.bottom - area.top) * f; };
    return {u(local.left), v(local.bottom), u(local.right), v(local.top)};
}

QuadColor premultipliedColor(Color3B color, std::uint8_t opacity) {
    const auto scale = [opacity](std::uint8_t c) {
        // Adding 127 rounds to nearest: 100 at opacity 130 gives 13127 / 255 = 51, where plain
        // division gives 50.
        return std::uint8_t((unsigned(c) * opacity + 127) / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

QuadColor colorForBlend(Blend blend, Color3B color, std::uint8_t opacity) {
    if (blend == Blend::Premultiplied) return premultipliedColor(color, opacity);
    return {color.r, color.g, color.b, opacity};
}

void makeQuad(const Affine& world, const Rect& local, const UvRect& uv, QuadColor color, Vertex (&out)[4]) {
    // The renderer's index buffer relies on this corner order, and us and vs must follow it.
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMinX(), local.getMaxY()},
                             {local.getMaxX(), local.getMaxY()}};
    const float us[4] = {uv.left, uv.right, uv.left, uv.right};
    const float vs[4] = {uv.bottom, uv.bottom, uv.top, uv.top};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color.r, color.g, color.b, color.a};
    }
}

}  // namespace engine
