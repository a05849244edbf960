#pragma once
// The page's canvas as the game's window, with SDL's WebGL context on it, as
// the surface the frontend draws on. Its CSS size is the page's (it fills
// it); its drawing buffer is kept at that size times the device pixel ratio.
// The browser composes what was drawn on it: presenting is nothing to do.

#include <SDL.h>

#include <string>

#include "engine/platform/application.h"
#include "frontend_surface.h"

namespace engine {

class WebCanvas final : public FrontendSurface {
public:
    explicit WebCanvas(const GLContextAttrs& attrs);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool isOpen() const { return window_ && context_; }
    void setViewName(const std::string& name) override;

    /// Keeps the drawing buffer at the canvas's CSS size times the device
    /// pixel ratio, in whole pixels, whatever changed them (the page resized, a
    /// phone turned, full screen, the page zoomed). True when the buffer had to
    /// change: the picture on it is gone.
    bool followCssSize();

    /// The drawing buffer in device pixels, as it is now.
    Size getPixelSize() const override;
    /// Mouse coordinates (SDL's window units: the canvas's CSS pixels as SDL
    /// last took them) to device pixels.
    Vec2 pointerToPixels(int x, int y) const override;
    /// CSS pixels per pixel of the drawing buffer.
    float cssPixelsPerPixel() const override;
    void present() override {}

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace engine
