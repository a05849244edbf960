#pragma once
// Small value types shared by the whole engine: points, sizes, rectangles,
// colours and the 2D affine transform that nodes compose.

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    /// Edges count as inside; a rectangle with zero width or height contains no point.
    bool containsPoint(Vec2 p) const;
};

/// A rectangle of whole pixels on a surface; each use says which corner is the origin.
struct PixelRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

/// x' = a·x + c·y + tx,  y' = b·x + d·y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this ∘ inner: apply inner first, then this.
    Affine concat(const Affine& inner) const;
    /// A singular transform (a scale of 0) has no inverse: every entry is NaN,
    /// so no point maps into it and no box there contains the result.
    Affine inverse() const;
    /// The axis-aligned bounds of `r` through this transform.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace engine
