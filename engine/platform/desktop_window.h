#pragma once
// The desktop's window with its GLES 2.0 context (from EGL, which the
// renderer's calls need), as the surface the frontend draws on. Its title
// follows the game's view name; it opens hidden, so that no untitled window
// flashes up, and is shown once the game has named it.

#include <SDL.h>

#include <string>

#include "engine/platform/application.h"
#include "frontend_surface.h"

namespace engine {

class DesktopWindow final : public FrontendSurface {
public:
    DesktopWindow(int width, int height, const GLContextAttrs& attrs);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool isOpen() const { return window_ && context_; }
    void setViewName(const std::string& name) override { SDL_SetWindowTitle(window_, name.c_str()); }
    void setIcon(const std::string& file);
    void show() { SDL_ShowWindow(window_); }
    /// Waits until the frame just presented has been drawn.
    void finish();

    /// Drawable pixels, as last obtained (refreshPixelSize).
    Size getPixelSize() const override { return pixels_; }
    /// Takes the size the drawable really has now: after every size event and
    /// after a change of fullscreen. Without a window manager X does not
    /// resize the window for fullscreen, while SDL takes and reports the
    /// screen's size; the GL surface of the X window knows the truth.
    void refreshPixelSize() override;
    /// Window coordinates (what mouse events report) to drawable pixels, by
    /// SDL's own ratio of the two (the display's scale, 1 on X).
    Vec2 pointerToPixels(int x, int y) const override;
    /// Whether the window's back buffer keeps its pixels over a swap: it then
    /// holds the frame presented last, and a frame can be redrawn in it only
    /// where it changed.
    bool keepsBackBuffer() const override { return keepsBackBuffer_; }
    void toggleFullscreen() override;
    void present() override { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool keepsBackBuffer_ = false;
    const bool isX11_;
    Size pixels_;
};

}  // namespace engine
