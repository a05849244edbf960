#include "desktop_backend.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "desktop_message_box.h"
#include "display_check.h"
#include "drawn_message_box.h"
#include "engine/services/message_box.h"
#include "frame.h"
#include "frame_pacer.h"
#include "gl_objects.h"
#include "kept_frame.h"
#include "mouse_finger.h"
#include "mute_mark.h"
#include "pictures_decoded_ahead.h"
#include "run_services.h"

namespace engine {

namespace {

constexpr const char* kNoWindowHint =
    "casolara: cannot open a window (%s).\n"
    "Run it with --headless to play without a display, e.g.: casolara --headless --script FILE\n";

// The window's icon, in the asset pack; a pack without it gives a window without one.
constexpr const char* kIconFile = "casolara-icon.png";

void sayNoDisplay() {
    std::fputs(noDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")).c_str(), stderr);
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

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

// The desktop's message boxes for the run.
struct DesktopMessageBoxes {
    DesktopMessageBoxes() { setMessageBoxPresenter(showDesktopMessageBox); }
    ~DesktopMessageBoxes() { setMessageBoxPresenter(nullptr); }
};

// SDL's video subsystem for the run.
struct SdlVideo {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// The window and its GL context; the window title follows the game's view name.
class Window final : public ViewHost {
public:
    Window(const RunOptions& options, const GLContextAttrs& attrs) {
        setContextAttributes(attrs);
        // Hidden until the game has named its view, so no untitled window flashes up.
        window_ = SDL_CreateWindow(
            "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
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
    ~Window() override {
        if (context_) {
            gl::noteContextGone();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isOpen() const { return window_ && context_; }
    /// Whether the window's back buffer keeps its pixels over a swap: it then
    /// holds the frame presented last, and a frame can be redrawn in it only
    /// where it changed.
    bool keepsBackBuffer() const { return keepsBackBuffer_; }
    void setViewName(const std::string& name) override { SDL_SetWindowTitle(window_, name.c_str()); }
    void setIcon(const std::string& file) {
        SDL_Surface* icon = IMG_Load(file.c_str());
        if (!icon) return;
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    void show() { SDL_ShowWindow(window_); }
    void swap() { SDL_GL_SwapWindow(window_); }
    /// Waits until the frame just swapped has been drawn.
    void finish() { glFinish(); }

    /// Drawable pixels, as last obtained (refreshPixelSize). At start-up this is
    /// the frame size the engine works in for the whole run; later sizes only
    /// change how that frame is fitted.
    Size getPixelSize() const { return pixels_; }

    /// Takes the size the drawable really has now: after every size event and
    /// after a change of fullscreen. Without a window manager X does not
    /// resize the window for fullscreen, while SDL takes and reports the
    /// screen's size; the GL surface of the X window knows the truth.
    void refreshPixelSize() {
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

    /// Window coordinates (what mouse events report) to drawable pixels, by
    /// SDL's own ratio of the two (the display's scale, 1 on X).
    Vec2 toPixels(int x, int y) const {
        int w = 1, h = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &pw, &ph);
        if (w <= 0 || h <= 0) return {float(x), float(y)};
        return {x * float(pw) / float(w), y * float(ph) / float(h)};
    }
    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        refreshPixelSize();
    }

private:
    // Asks EGL to keep the back buffer's pixels over swaps (EGL_BUFFER_PRESERVED),
    // where the surface's config allows it; by default they are lost.
    static bool keepBackBuffer() {
        const EGLDisplay display = eglGetCurrentDisplay();
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
        if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
        EGLint behaviour = 0;
        return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
               behaviour == EGL_BUFFER_PRESERVED;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool keepsBackBuffer_ = false;
    const bool isX11_ =
        std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11";
    Size pixels_;
};

// Turns SDL events into the engine's input and lifecycle calls.
class DesktopLoop {
public:
    DesktopLoop(Application& app, RunServices& services, Window& window, const RunOptions& options)
        : app_(app),
          services_(services),
          window_(window),
          finger_(services.engine),
          quitAfterFirstFrame_(options.quitAfterFirstFrame),
          reportFrames_(options.reportFrames),
          fullRedraw_(options.fullRedraw) {
        // A full redraw every frame goes straight into the window's buffer, as
        // the reference the kept picture is compared with; so do the frames
        // redrawn in part where the window's buffer keeps the last one.
        if (!options.fullRedraw && (options.keptPicture || !window.keepsBackBuffer()))
            kept_ = std::make_unique<KeptFrame>();
    }

    void run() {
        Engine& engine = services_.engine;
        FramePacer pacer(engine.getAnimationInterval());
        while (!quit_ && !engine.hasEnded()) {
            pollEvents();
            if (quit_) break;
            if (!engine.isAnimating()) {
                // In the background: no frames, only the last one drawn again
                // where the window was uncovered or resized; sleep until
                // something happens.
                if (pictureLost_) showFrame();
                SDL_WaitEventTimeout(nullptr, 100);
                pacer.reset(secondsNow());
                continue;
            }
            pacer.setInterval(engine.getAnimationInterval());
            const int frames = pacer.takeDueFrames(secondsNow());
            for (int i = 0; i < frames && !engine.hasEnded(); ++i) {
                engine.step(static_cast<float>(engine.getAnimationInterval()));
                countFrame();
            }
            if (frames > 0 && !engine.hasEnded() && !skipsFrameAtRest(frames)) {
                showFrame();
                if (quitAfterFirstFrame_) reportFirstFrameAndQuit();
            } else {
                // A frame that showed nothing new was not swapped, so nothing
                // waits for the display: sleep until the next frame is due, or
                // an event comes (it stays queued for the next frame).
                SDL_WaitEventTimeout(nullptr,
                                     static_cast<int>(pacer.secondsUntilNextFrame(secondsNow()) * 1000.0));
            }
        }
    }

private:
    // While only idle animations move (the title's jumps), every second frame
    // is neither drawn nor presented: the animation keeps its timing, shown at
    // half the rate, for half the cost of presenting on a software GL. The
    // first frame with anything else in it (a touch above all) is shown at once.
    // A full redraw (the reference the other ways are compared with) shows every frame.
    bool skipsFrameAtRest(int framesStepped) {
        stepsSincePresented_ = std::min(stepsSincePresented_ + static_cast<unsigned>(framesStepped), 2u);
        const bool skips =
            !fullRedraw_ && services_.engine.isAtRest() && !pictureLost_ && stepsSincePresented_ < 2;
        if (skips) ++heldBack_;
        return skips;
    }

    // Draws the engine's state as it is; nothing advances here. A frame
    // that shows the picture already on the screen is neither drawn nor
    // swapped, unless the window lost it (uncovered, resized).
    void showFrame() {
        Renderer& renderer = services_.renderer;
        const Size pixels = window_.getPixelSize();
        const bool intoKept = chooseWhereToDraw(pixels);
        // The window's buffer holds nothing once lost; the kept picture stays.
        if (pictureLost_ && !intoKept) renderer.forgetLastFrame();
        drawFrame(services_.engine, renderer, pixels);
        ++shown_;
        if (renderer.getLastRedraw().kind != Redraw::Nothing || pictureLost_) {
            if (intoKept) renderer.copyFrame(kept_->getTexture(), pixels, 0);
            window_.swap();
            ++presented_;
            stepsSincePresented_ = 0;
            if (renderer.getLastRedraw().kind == Redraw::Part) ++presentedInPart_;
        }
        pictureLost_ = false;
    }

    // Into the kept picture, redrawn only where it changed; or, without one,
    // straight into the window's buffer: redrawn there only where it changed
    // when the buffer keeps the last frame, whole when a full redraw is asked
    // for, and whole when changed at a size the context cannot keep a picture of.
    bool chooseWhereToDraw(Size pixels) {
        Renderer& renderer = services_.renderer;
        if (!kept_) return false;
        const bool fresh = kept_->fit(pixels);
        const bool usable = kept_->isUsable();
        renderer.setDefaultFramebuffer(usable ? kept_->getFramebuffer() : 0);
        renderer.setRedrawRule(usable ? RedrawRule::ChangedParts : RedrawRule::WhenChanged);
        if (fresh) renderer.forgetLastFrame();
        return usable;
    }

    // With --report-frames, once a second: how many frames ran, how many of
    // them were to be shown (the others caught up with the clock), how many
    // of those were drawn and presented, how many of these were redrawn only
    // in the part that changed, and how many were held back at rest.
    void countFrame() {
        ++stepped_;
        if (reportFrames_ && stepped_ % 60 == 0)
            std::fprintf(stderr,
                         "frames %llu shown %llu presented %llu in part %llu held back at rest %llu\n",
                         stepped_, shown_, presented_, presentedInPart_, heldBack_);
    }

    void reportFirstFrameAndQuit() {
        window_.finish();
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        quit_ = true;
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
    }

    // The same fit drawFrame makes of the window's pixels, so the mouse lands
    // where the picture is drawn.
    FrameFit currentFit() const { return FrameFit(window_.getPixelSize(), services_.engine.getFrameSize()); }

    void handleEvent(const SDL_Event& event) {
        Engine& engine = services_.engine;
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    finger_.press(currentFit(), window_.toPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                finger_.move(currentFit(), window_.toPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    finger_.release(currentFit(), window_.toPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL:
                turnWheel(event.wheel);
                break;
            case SDL_KEYDOWN:
                handleKeyDown(event.key);
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                    engine.queueKeyReleased(keys::Back);
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            default:
                break;
        }
    }

    // The wheel zooms where the pointer is (a trackpad's flipped scrolling too).
    void turnWheel(const SDL_MouseWheelEvent& wheel) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float steps = float(wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y);
        finger_.turnWheel(currentFit(), window_.toPixels(x, y), steps);
    }

    void handleKeyDown(const SDL_KeyboardEvent& key) {
        if (key.repeat) return;
        const bool altEnter = key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT);
        if (key.keysym.sym == SDLK_F11 || altEnter) window_.toggleFullscreen();
        if (key.keysym.sym == SDLK_m && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
            services_.audio->setMuted(!services_.audio->isMuted());
            muteMark_.show(services_.audio->isMuted());
        }
    }

    // A new window size is not passed on: the game keeps the frame it laid
    // itself out for, and each frame and mouse event fits it to the size the
    // window really has.
    void handleWindowEvent(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                window_.refreshPixelSize();
                pictureLost_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                pictureLost_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                goToBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                comeBack();
                break;
            default:
                break;
        }
    }

    void goToBackground() {
        if (inBackground_) return;
        inBackground_ = true;
        finger_.cancel();
        sendEnterBackground(app_, *services_.audio);
    }

    void comeBack() {
        if (!inBackground_) return;
        inBackground_ = false;
        sendEnterForeground(app_, *services_.audio);
    }

    Application& app_;
    RunServices& services_;
    Window& window_;
    MouseFinger finger_;
    MuteMark muteMark_{services_.engine};
    const bool quitAfterFirstFrame_;
    const bool reportFrames_;
    const bool fullRedraw_;
    std::unique_ptr<KeptFrame> kept_;  // freed before the window's context goes
    unsigned long long stepped_ = 0, shown_ = 0, presented_ = 0, presentedInPart_ = 0, heldBack_ = 0;
    unsigned stepsSincePresented_ = 2;  // frames stepped since the last one presented
    bool quit_ = false;
    bool inBackground_ = false;
    bool pictureLost_ = false;  // the window shows no whole frame until one is drawn
};

}  // namespace

int runDesktop(const GameHooks& hooks, const RunOptions& options) {
    if (!hasDisplay()) {
        sayNoDisplay();
        return 1;
    }
    const DesktopMessageBoxes boxes;
    std::string error;
    const std::optional<RunFolders> folders = prepareRunFolders(options, error);
    if (!folders) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // Started from a desktop menu, nobody reads standard error.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Casolara", error.c_str(), nullptr);
        return 1;
    }

    // Decoded while the window and its GL context open; uploaded once the GL is up.
    std::unique_ptr<PicturesDecodedAhead> firstPictures =
        startDecodingAhead(folders->assets, hooks.firstPictures);
    std::unique_ptr<Application> app = hooks.createApp();
    app->initGLContextAttrs();
    // Our GLES calls go straight to libGLESv2, so the context must come from EGL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SdlVideo video;
    if (!video.ok || !showsWindows(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "",
                                   std::getenv("SDL_VIDEODRIVER"))) {
        sayNoDisplay();
        return 1;
    }
    Window window(options, app->getGLContextAttrs());
    if (!window.isOpen()) {
        std::fprintf(stderr, kNoWindowHint, SDL_GetError());
        return 1;
    }

    RunServices services(folders->assets, folders->data, window.getPixelSize(),
                         createMixerAudio(folders->assets));
    const DrawnMessageBox drawnBoxes(services.engine);  // the game's boxes, drawn in its look
    services.textures.adoptDecodedAhead(std::move(firstPictures));
    const std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    services.engine.getRandom().seed(seed);
    std::srand(seed);
    app->attachViewHost(&window);
    app->applicationDidFinishLaunching();
    if (!app->hasView()) window.setViewName("casolara");
    window.setIcon(folders->assets + "/" + kIconFile);
    window.show();

    // Without --full-redraw the loop draws into a kept picture, only where a frame changed.
    services.renderer.setRedrawRule(options.fullRedraw ? RedrawRule::EveryFrame : RedrawRule::ChangedParts);
    DesktopLoop(*app, services, window, options).run();
    app->attachViewHost(nullptr);
    return 0;
}

}  // namespace engine
