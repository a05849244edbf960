#pragma once
// A GLES 2.0 context with no window: EGL on Mesa's surfaceless platform (a
// pbuffer on the default display where that is missing), and a framebuffer
// object of the window size (RGBA8, colour only) that stands in for the
// screen. Needs no display server; software rendering (llvmpipe) is enough.
//
// The context is current on the calling thread from construction until
// destruction (or until another context is made current: makeCurrent brings
// it back); hand getFramebuffer() to Renderer::setDefaultFramebuffer.

#include <string>

namespace engine {

/// The text of the error a HeadlessContext throws: what failed and EGL's
/// error code, in hex as EGL's headers write it ("EGL error 0x3003").
std::string describeHeadlessGlFailure(const std::string& what, int eglError);

class HeadlessContext {
public:
    /// Throws std::runtime_error when no EGL display or GLES 2 context can be had.
    HeadlessContext(int widthPixels, int heightPixels);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    /// The "screen": the framebuffer object every frame is drawn into.
    unsigned getFramebuffer() const { return fbo_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// Ends a drawn frame as a window's swap does: the frame's commands are
    /// carried out before the next frame is queued. Without it the software
    /// GL keeps queueing frame after frame, and memory grows with every one.
    void present();
    /// Makes this context current again on the calling thread (after another
    /// GL user, such as a benchmark's peer renderer, made its own current).
    void makeCurrent();

private:
    /// True when the display needs no surface for a context (Mesa's surfaceless
    /// platform); false when the context needs a pbuffer to be made current.
    bool openDisplay();
    void createContext(bool surfaceless);
    void createScreen();
    void release();

    void* display_ = nullptr;        // EGLDisplay
    void* context_ = nullptr;        // EGLContext
    void* surface_ = nullptr;        // EGLSurface (pbuffer fallback only)
    void* config_ = nullptr;         // EGLConfig
    unsigned fbo_ = 0, colour_ = 0;  // colour only: nothing draws with depth or stencil
    int width_ = 0, height_ = 0;
};

}  // namespace engine
