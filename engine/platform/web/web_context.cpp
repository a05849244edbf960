// The harness's "screen" in the browser: the page's canvas gives the WebGL 1
// context (the GLES 2 calls the renderer makes), and a framebuffer object of
// the window size stands in for the screen as it does on the desktop's
// headless context, so a screenshot reads the same pixels in both. WebGL 1 has
// no RGBA8 renderbuffer: the colour goes into an RGBA texture instead.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "gl_objects.h"
#include "headless_context.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

[[noreturn]] void fail(const std::string& what, int code) {
    throw std::runtime_error(describeHeadlessGlFailure(what, code));
}

}  // namespace

std::string describeHeadlessGlFailure(const std::string& what, int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", code);
    return "headless GL: " + what + " (WebGL error " + text + ")";
}

HeadlessContext::HeadlessContext(int widthPixels, int heightPixels)
    : width_(widthPixels), height_(heightPixels) {
    try {
        createContext(openDisplay());
        createScreen();
    } catch (...) {
        release();
        throw;
    }
}

HeadlessContext::~HeadlessContext() {
    release();
}

// The browser's context needs no display, surface or config of EGL's.
bool HeadlessContext::openDisplay() {
    display_ = surface_ = config_ = nullptr;
    return true;
}

void HeadlessContext::createContext(bool) {
    // The canvas shows nothing of the harness; its size only keeps the
    // browser's own drawing buffer small.
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.antialias = false;
    attrs.depth = true;
    attrs.stencil = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(kCanvas, &attrs);
    if (handle <= 0) fail("no WebGL 1 context on " + std::string(kCanvas), static_cast<int>(handle));
    context_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(handle));
    makeCurrent();
    gl::noteContextMade();
}

void HeadlessContext::createScreen() {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    colour_ = gl::createTexture(width_, height_, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("incomplete screen framebuffer", static_cast<int>(glGetError()));
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void HeadlessContext::present() {
    glFinish();
}

void HeadlessContext::makeCurrent() {
    const auto handle =
        static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context_));
    if (emscripten_webgl_make_context_current(handle) != EMSCRIPTEN_RESULT_SUCCESS)
        fail("emscripten_webgl_make_context_current", 0);
}

void HeadlessContext::release() {
    if (!context_) return;
    gl::deleteObject(gl::ObjectKind::Texture, colour_);
    gl::deleteObject(gl::ObjectKind::Framebuffer, fbo_);
    gl::noteContextGone();
    emscripten_webgl_destroy_context(
        static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context_)));
    context_ = nullptr;
}

}  // namespace engine
