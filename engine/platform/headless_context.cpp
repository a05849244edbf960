#include "headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "gl_objects.h"

namespace engine {

namespace {

// Matches whole words in a space-separated list: searching for EGL_KHR_image must skip
// EGL_KHR_image_base and go on looking. A null list, which EGL returns when the query fails,
// counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// Reads the EGL error at the moment of the throw, before the cleanup in the constructor makes EGL
// calls that would overwrite it.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(describeHeadlessGlFailure(what, eglGetError()));
}

}  // namespace

// For "no GLES2 config" and 12291 the text is "headless GL: no GLES2 config (EGL error 0x3003)".
std::string describeHeadlessGlFailure(const std::string& what, int eglError) {
    // EGL's error codes are written in hex everywhere (EGL_BAD_ALLOC is 0x3003).
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglError));
    return "headless GL: " + what + " (EGL error " + code + ")";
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

// Takes things down in reverse: GL objects while their context still exists, then the context, the
// surface and the display. Each handle is cleared once freed, so a repeated call does nothing to
// it.
void HeadlessContext::release() {
    if (context_) {
        gl::deleteObject(gl::ObjectKind::Renderbuffer, colour_);
        gl::deleteObject(gl::ObjectKind::Framebuffer, fbo_);
        gl::noteContextGone();
        // A context that is still current would only be marked for deletion, so it is detached
        // first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = nullptr;
    }
    if (surface_) {
        eglDestroySurface(display_, surface_);
        surface_ = nullptr;
    }
    if (display_) {
        eglTerminate(display_);
        display_ = nullptr;
    }
    colour_ = fbo_ = 0;
}

bool HeadlessContext::openDisplay() {
    // Mesa's surfaceless platform needs no X or Wayland server at all.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            display_ = d;
            if (hasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) return true;
            eglTerminate(d);
            display_ = nullptr;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) fail("no EGL display");
    display_ = d;
    return false;
}

void HeadlessContext::createContext(bool surfaceless) {
    if (!eglBindAPI(EGL_OPENGL_ES_API)) fail("eglBindAPI");
    const EGLint surfaceType = surfaceless ? 0 : EGL_PBUFFER_BIT;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,     8,           EGL_GREEN_SIZE,      8,
                                    EGL_BLUE_SIZE,    8,           EGL_ALPHA_SIZE,      8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count == 0) fail("no GLES2 config");
    config_ = config;

    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
    if (!context_) fail("eglCreateContext");
    gl::noteContextMade();

    if (!surfaceless) {
        // The pbuffer is never drawn to; it only makes the context current.
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, pbufferAttribs);
        if (!surface_) fail("eglCreatePbufferSurface");
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) fail("eglMakeCurrent");
}

void HeadlessContext::createScreen() {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Core ES 2 guarantees no colour renderbuffer format with 8 bits per channel; this one comes
    // from an extension, and the completeness check below catches a refusal.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("incomplete screen framebuffer");
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    // New renderbuffer storage has undefined contents, so the screen starts as opaque black.
    glClear(GL_COLOR_BUFFER_BIT);
}

void HeadlessContext::present() {
    // There is no window surface to swap, so a frame ends by waiting until the GL has carried out
    // all its commands.
    glFinish();
}

void HeadlessContext::makeCurrent() {
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) fail("eglMakeCurrent");
}

}  // namespace engine
