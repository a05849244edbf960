#pragma once
// The geometry behind what the renderer leaves out: whether a quad draws any
// pixel, whether it hides the whole design frame, whether upright rectangles
// together hide every pixel of a surface, and how much of a quad falls inside a
// rectangle (the fill the benchmarks measure). Pure arithmetic, no GL.
//
// Quads arrive as queued: corners bottom-left, bottom-right, top-left, top-right,
// in the design frame.

#include <array>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws no pixel: of no area (a node at scale 0), or wholly outside the design
/// frame `design` (a picture parked off screen); with no `design`, only the area counts.
bool drawsNothing(const Vertex (&q)[4], const Size* design);

/// Edges along the axes: bottom and top level, left and right plumb.
bool isUpright(const Vertex* q);

/// An upright rectangle holding all of [0, w] × [0, h] of `design`.
bool coversDesign(const Vertex* q, Size design);

/// Whether upright rectangles (in pixels: left, bottom, right, top) together hold
/// every pixel centre of a `width` × `height` surface.
bool rectanglesCoverSurface(const std::vector<std::array<double, 4>>& rects, int width, int height);

struct Point {
    double x, y;
};

/// The area of the convex polygon `poly`'s part inside `box` (pixels, GL
/// convention: origin bottom left).
double areaInside(std::vector<Point> poly, const PixelRect& box);

}  // namespace engine
