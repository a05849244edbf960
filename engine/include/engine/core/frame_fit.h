#pragma once
// How the game's frame sits in a window of another shape: scaled as large as
// it fits whole, centred, and the strips left over (the bars) drawn black.
// The drawing takes its viewport from here and the mouse its mapping, so a
// click always lands where the picture shows it.

#include <optional>

#include "engine/core/types.h"

namespace engine {

class FrameFit {
public:
    /// `window`: the window's drawable pixels; `frame`: the frame the game
    /// works in, whose shape is kept. A size without area fits nothing: the
    /// viewport is empty and every point is on a bar.
    FrameFit(Size window, Size frame);

    /// Where the frame is drawn, in whole window pixels (origin top left).
    PixelRect getViewport() const { return viewport_; }

    /// A window point (origin top left) as the frame point it shows, or
    /// nothing when it is on a bar. The viewport's right and bottom edges are
    /// the first pixels of the bars.
    std::optional<Vec2> mapToFrame(Vec2 windowPoint) const;
    /// The same, with a point on a bar pulled onto the nearest point of the
    /// frame's edge (a drag that leaves the picture holds at its border). The
    /// frame's origin when the viewport is empty.
    Vec2 mapToFrameClamped(Vec2 windowPoint) const;

private:
    Vec2 mapInside(Vec2 windowPoint) const;

    Size frame_;
    PixelRect viewport_;
};

}  // namespace engine
