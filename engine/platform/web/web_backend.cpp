#include "web_backend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "drawn_message_box.h"
#include "engine/core/frame_fit.h"
#include "engine/services/log.h"
#include "engine/services/screen_files.h"
#include "finger_pinch.h"
#include "frame.h"
#include "frame_pacer.h"
#include "gl_objects.h"
#include "mouse_finger.h"
#include "mute_mark.h"
#include "run_services.h"
#include "web_page.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

double secondsNow() {
    return emscripten_get_now() / 1000.0;
}

// The largest frame of `shape`'s proportions inside `canvas`, in whole pixels.
Size fitShape(Size canvas, Size shape) {
    const float scale = std::min(canvas.width / shape.width, canvas.height / shape.height);
    return {std::max(1.0f, std::floor(shape.width * scale)),
            std::max(1.0f, std::floor(shape.height * scale))};
}

// The page's canvas as the game's window, with SDL's WebGL context on it. Its
// CSS size is the page's (it fills it); SDL keeps its drawing buffer at that
// size times the device pixel ratio.
class Canvas final : public ViewHost {
public:
    explicit Canvas(const GLContextAttrs& a) {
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
    ~Canvas() override {
        if (context_) {
            gl::noteContextGone();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool isOpen() const { return window_ && context_; }
    void setViewName(const std::string& name) override { emscripten_set_window_title(name.c_str()); }

    /// Keeps the drawing buffer at the canvas's CSS size times the device
    /// pixel ratio, in whole pixels, whatever changed them (the page resized, a
    /// phone turned, full screen, the page zoomed). True when the buffer had to
    /// change: the picture on it is gone.
    bool followCssSize() {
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

    /// The drawing buffer in device pixels, as it is now.
    Size getPixelSize() const {
        int w = 0, h = 0;
        emscripten_get_canvas_element_size(kCanvas, &w, &h);
        return {float(w), float(h)};
    }
    /// Mouse coordinates (SDL's window units: the canvas's CSS pixels as SDL
    /// last took them) to device pixels.
    Vec2 mouseToPixels(int x, int y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        const Size pixels = getPixelSize();
        if (w <= 0 || h <= 0) return {float(x), float(y)};
        return {x * pixels.width / float(w), y * pixels.height / float(h)};
    }
    /// CSS pixels per pixel of the drawing buffer.
    float cssPixelsPerPixel() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Size pixels = getPixelSize();
        return pixels.width > 0 && w > 0 ? float(w) / pixels.width : 1.0f;
    }
    /// A finger's position (0 to 1 across the canvas, as SDL reports it) to device pixels.
    Vec2 fingerToPixels(float x, float y) const {
        const Size pixels = getPixelSize();
        return {x * pixels.width, y * pixels.height};
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// One game on the page, from start-up for as long as the page lives.
class WebGame {
public:
    WebGame(const GameHooks& hooks, const RunOptions& options, RunFolders folders)
        : options_(options), folders_(std::move(folders)), app_(hooks.createApp()) {}

    bool start() {
        app_->initGLContextAttrs();
        // Touches are the finger themselves, not a mouse made of them.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        canvas_ = std::make_unique<Canvas>(app_->getGLContextAttrs());
        if (!canvas_->isOpen()) return false;
        canvas_->followCssSize();
        const Size frame =
            fitShape(canvas_->getPixelSize(), Size(float(options_.width), float(options_.height)));
        services_ = std::make_unique<RunServices>(folders_.assets, folders_.data, frame,
                                                  createMixerAudio(folders_.assets));
        boxes_ = std::make_unique<DrawnMessageBox>(services_->engine);
        muteMark_ = std::make_unique<MuteMark>(services_->engine);
        // Each save starts its way to IndexedDB as it is made, the seeding at launch's too.
        services_->store.setSavedNotice([] { web::noteSettingsSaved(); });
        // Screens whose packages are still coming wait for them, alone.
        setScreenFilesSource(web::makePageScreenFiles());
        finger_ = std::make_unique<MouseFinger>(services_->engine);
        pinch_ = std::make_unique<FingerPinch>(services_->engine);
        const auto seed = static_cast<std::uint32_t>(std::time(nullptr));
        services_->engine.getRandom().seed(seed);
        std::srand(seed);
        app_->attachViewHost(canvas_.get());
        app_->applicationDidFinishLaunching();
        if (!app_->hasView()) canvas_->setViewName("casolara");
        // A hidden tab gets no animation frames: the background has to be
        // entered from the browser's own event, not from the next frame.
        emscripten_set_visibilitychange_callback(this, false, onVisibilityChange);
        pacer_.reset(secondsNow());
        return true;
    }

    /// One animation frame of the browser.
    void runAnimationFrame() {
        Engine& engine = services_->engine;
        if (web::isPlayStopped()) {
            stopForGood();
            return;
        }
        if (canvas_->followCssSize()) pictureLost_ = true;
        pollEvents();
        // From the second frame on: a game started on a phone held upright
        // shows its first picture under the prompt, not a blank canvas.
        if (firstFrameShown_) followPage();
        if (engine.hasEnded()) {
            emscripten_cancel_main_loop();
            return;
        }
        if (!engine.isAnimating()) {
            pacer_.reset(secondsNow());
            if (pictureLost_) showFrame();
            return;
        }
        pacer_.setInterval(engine.getAnimationInterval());
        // A quarter of a frame's allowance: the browser's frames come a little
        // early or late, and one due a moment from now is this one.
        const int frames = pacer_.takeDueFrames(secondsNow() + engine.getAnimationInterval() / 4);
        for (int i = 0; i < frames && !engine.hasEnded(); ++i)
            engine.step(static_cast<float>(engine.getAnimationInterval()));
        if ((frames > 0 || pictureLost_) && !engine.hasEnded()) showFrame();
    }

private:
    static EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
        auto* self = static_cast<WebGame*>(game);
        self->hidden_ = event->hidden;
        self->followPage();
        return EM_FALSE;
    }

    // The game is in the background while the tab is hidden or while the page
    // asks the player to turn the phone (its prompt covers the picture).
    void followPage() {
        if (hidden_ || web::isTurnedAway())
            goToBackground();
        else
            comeBack();
    }

    void showFrame() {
        drawFrame(services_->engine, services_->renderer, canvas_->getPixelSize());
        pictureLost_ = false;
        if (!firstFrameShown_) {
            firstFrameShown_ = true;
            web::reportFirstFrame();
        }
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
    }

    // Another tab plays the game now: this one stands still, silent, for good
    // (the page says so; playing here again loads the page anew).
    void stopForGood() {
        goToBackground();
        stopped_ = true;
        emscripten_cancel_main_loop();
    }

    FrameFit currentFit() const {
        return FrameFit(canvas_->getPixelSize(), services_->engine.getFrameSize());
    }

    void handleEvent(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                    !finger_->isDown())
                    finger_->press(currentFit(), canvas_->mouseToPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID && !touchFinger_)
                    finger_->move(currentFit(), canvas_->mouseToPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                    !touchFinger_)
                    finger_->release(currentFit(), canvas_->mouseToPixels(event.button.x, event.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                handleFinger(event.type, event.tfinger);
                break;
            case SDL_MOUSEWHEEL:
                turnWheel(event.wheel);
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                    services_->engine.queueKeyReleased(keys::Back);
                break;
            case SDL_KEYDOWN:
                // M mutes and unmutes all sound, as on the desktop.
                if (event.key.keysym.sym == SDLK_m && !event.key.repeat &&
                    !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
                    services_->audio->setMuted(!services_->audio->isMuted());
                    muteMark_->show(services_->audio->isMuted());
                }
                break;
            case SDL_WINDOWEVENT:
                // A new canvas size clears its picture; the frame the game
                // laid itself out for is only fitted anew, drawn at the size
                // the canvas has now.
                if (event.window.event == SDL_WINDOWEVENT_RESIZED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    pictureLost_ = true;
                break;
            default:
                break;
        }
    }

    // The first finger is the game's one touch. A second one makes the two a
    // pinch: the touch is called off (it neither taps nor drags) and each
    // move of either finger is a pinch step, until one of them lifts; a
    // third finger touches nothing. Targets near a finger are sized by the
    // CSS pixels a design unit spans now.
    // The wheel (or a touchpad's scroll) zooms a hidden-object level about the
    // pointer; the page's fractional steps keep a touchpad's zoom smooth.
    void turnWheel(const SDL_MouseWheelEvent& wheel) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
        finger_->turnWheel(currentFit(), canvas_->mouseToPixels(x, y), steps);
    }

    void handleFinger(Uint32 type, const SDL_TouchFingerEvent& finger) {
        const Vec2 at = canvas_->fingerToPixels(finger.x, finger.y);
        const FrameFit fit = currentFit();
        const bool first = touchFinger_ == finger.fingerId, second = secondFinger_ == finger.fingerId;
        if (type == SDL_FINGERDOWN && !touchFinger_) {
            if (finger_->isDown()) return;  // the mouse is the touch
            touchFinger_ = finger.fingerId;
            firstFingerAt_ = at;
            services_->engine.setCssPixelsPerDesignUnit(cssPixelsPerDesignUnit(fit));
            finger_->press(fit, at, TouchSource::Finger);
        } else if (type == SDL_FINGERDOWN && !secondFinger_) {
            secondFinger_ = finger.fingerId;
            finger_->cancel();
            pinch_->start(fit, firstFingerAt_, at);
        } else if (type == SDL_FINGERMOTION && first) {
            firstFingerAt_ = at;
            if (pinch_->isActive())
                pinch_->move(fit, 0, at);
            else
                finger_->move(fit, at);
        } else if (type == SDL_FINGERMOTION && second) {
            pinch_->move(fit, 1, at);
        } else if (type == SDL_FINGERUP && first) {
            touchFinger_.reset();
            if (pinch_->isActive())
                pinch_->end();
            else
                finger_->release(fit, at);
        } else if (type == SDL_FINGERUP && second) {
            secondFinger_.reset();
            pinch_->end();
        }
    }

    float cssPixelsPerDesignUnit(const FrameFit& fit) const {
        const float design = services_->engine.getWinSize().width;
        return design > 0 ? fit.getViewport().width * canvas_->cssPixelsPerPixel() / design : 0.0f;
    }

    void goToBackground() {
        if (inBackground_) return;
        inBackground_ = true;
        secondFinger_.reset();
        pinch_->end();
        touchFinger_.reset();
        finger_->cancel();
        sendEnterBackground(*app_, *services_->audio);
    }

    void comeBack() {
        if (!inBackground_ || stopped_) return;
        inBackground_ = false;
        sendEnterForeground(*app_, *services_->audio);
        pictureLost_ = true;
    }

    const RunOptions options_;
    RunFolders folders_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Canvas> canvas_;  // before the services: the GL context outlives them
    std::unique_ptr<RunServices> services_;
    std::unique_ptr<DrawnMessageBox> boxes_;  // the game's message boxes, drawn over it
    std::unique_ptr<MuteMark> muteMark_;      // shown while M has muted the sound
    std::unique_ptr<MouseFinger> finger_;
    FramePacer pacer_{1.0 / 60.0};
    std::optional<SDL_FingerID> touchFinger_;   // the finger that is the touch, while it is down
    std::optional<SDL_FingerID> secondFinger_;  // the finger that makes it a pinch, while it is down
    Vec2 firstFingerAt_;                        // where the first finger is (drawing-buffer pixels)
    std::unique_ptr<FingerPinch> pinch_;
    bool inBackground_ = false;
    bool hidden_ = false;   // the tab, as the browser last said
    bool stopped_ = false;  // another tab took the game over
    bool pictureLost_ = true;
    bool firstFrameShown_ = false;
};

void runAnimationFrame(void* game) {
    static_cast<WebGame*>(game)->runAnimationFrame();
}

}  // namespace

int runWeb(const GameHooks& hooks, const RunOptions& options) {
    // The game's lines reach the console at their own level (the harness keeps its own lines).
    setLogSink(web::writeConsoleLine);
    std::string error;
    std::optional<RunFolders> folders = prepareRunFolders(options, error);
    if (!folders) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The browser calls the game back frame after frame once this has
    // returned, for as long as the page lives: the game is held here until then.
    static std::unique_ptr<WebGame> game;
    game = std::make_unique<WebGame>(hooks, options, std::move(*folders));
    if (!game->start()) {
        std::fprintf(stderr, "casolara: the page's canvas gives no WebGL context (%s)\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop_arg(runAnimationFrame, game.get(), 0, 0);
    return 0;
}

}  // namespace engine
