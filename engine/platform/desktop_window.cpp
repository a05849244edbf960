#include "desktop_window.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL_image.h>

#include <string_view>

#include "gl_objects.h"

namespace engine {

namespace {

void setContextAttributes(const GLContextAttrs& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Asks EGL to keep the back buffer's pixels over swaps (EGL_BUFFER_PRESERVED),
// where the surface's config allows it; by default they are lost.
bool keepBackBuffer() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}

bool isX11Driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string_view(driver ? driver : "") == "x11";
}

}  // namespace

DesktopWindow::DesktopWindow(int width, int height, const GLContextAttrs& attrs) : isX11_(isX11Driver()) {
    setContextAttributes(attrs);
    window_ = SDL_CreateWindow(
        "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return;
    gl::noteContextMade();
    // Without vsync the loop sleeps until the next frame instead.
    SDL_GL_SetSwapInterval(1);
    keepsBackBuffer_ = keepBackBuffer();
    refreshPixelSize();
}

DesktopWindow::~DesktopWindow() {
    if (context_) {
        gl::noteContextGone();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

void DesktopWindow::setIcon(const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void DesktopWindow::finish() {
    glFinish();
}

void DesktopWindow::refreshPixelSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (isX11_) {
        const EGLDisplay display = eglGetCurrentDisplay();
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLint ew = 0, eh = 0;
        if (surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &ew) &&
            eglQuerySurface(display, surface, EGL_HEIGHT, &eh) && ew > 0 && eh > 0) {
            w = ew;
            h = eh;
        }
    }
    pixels_ = {float(w), float(h)};
}

Vec2 DesktopWindow::pointerToPixels(int x, int y) const {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (w <= 0 || h <= 0) return {float(x), float(y)};
    return {x * float(pw) / float(w), y * float(ph) / float(h)};
}

void DesktopWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshPixelSize();
}

}  // namespace engine
