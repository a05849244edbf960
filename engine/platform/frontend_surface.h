#pragma once
// The drawing surface an SDL frontend shows the game on (the desktop's window,
// the browser's canvas), as the frame and the input see it: its size in pixels,
// how SDL's pointer and finger coordinates map onto those pixels, and how a
// drawn frame reaches the screen.

#include "engine/core/types.h"
#include "engine/platform/application.h"

namespace engine {

class FrontendSurface : public ViewHost {
public:
    /// The pixels frames are drawn in, as they are now. At start-up this is the
    /// size the frame is laid out from; later sizes only change how it is fitted.
    virtual Size getPixelSize() const = 0;
    /// Takes the size the surface really has now (after SDL said it changed).
    virtual void refreshPixelSize() {}
    /// Pointer coordinates (SDL's window units) to pixels.
    virtual Vec2 pointerToPixels(int x, int y) const = 0;
    /// A finger's position (0 to 1 across the surface, as SDL reports it) to pixels.
    Vec2 fingerToPixels(float x, float y) const {
        const Size pixels = getPixelSize();
        return {x * pixels.width, y * pixels.height};
    }
    /// CSS pixels per pixel, where the surface is a page's (targets near a
    /// finger are sized in those); 1 elsewhere.
    virtual float cssPixelsPerPixel() const { return 1.0f; }
    /// Whether the buffer drawn in keeps its pixels once presented, so that a
    /// frame can be redrawn in it only where it changed.
    virtual bool keepsBackBuffer() const { return false; }
    virtual void toggleFullscreen() {}
    /// Shows the frame just drawn.
    virtual void present() = 0;
};

}  // namespace engine
