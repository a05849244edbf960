#include "web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "gl_objects.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebCanvas::WebCanvas(const GLContextAttrs& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    window_ = SDL_CreateWindow("", 0, 0, std::max(1, int(cssWidth)), std::max(1, int(cssHeight)),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) gl::noteContextMade();
}

WebCanvas::~WebCanvas() {
    if (context_) {
        gl::noteContextGone();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

void WebCanvas::setViewName(const std::string& name) {
    emscripten_set_window_title(name.c_str());
}

bool WebCanvas::followCssSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded down, as SDL's own resize handler does, so the two agree.
    const int width = std::max(1, int(cssWidth * ratio)), height = std::max(1, int(cssHeight * ratio));
    int nowWidth = 0, nowHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &nowWidth, &nowHeight);
    if (width == nowWidth && height == nowHeight) return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

Size WebCanvas::getPixelSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {float(w), float(h)};
}

Vec2 WebCanvas::pointerToPixels(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Size pixels = getPixelSize();
    if (w <= 0 || h <= 0) return {float(x), float(y)};
    return {x * pixels.width / float(w), y * pixels.height / float(h)};
}

float WebCanvas::cssPixelsPerPixel() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Size pixels = getPixelSize();
    return pixels.width > 0 && w > 0 ? float(w) / pixels.width : 1.0f;
}

}  // namespace engine
