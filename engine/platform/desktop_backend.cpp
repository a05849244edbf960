#include "desktop_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop_message_box.h"
#include "desktop_window.h"
#include "display_check.h"
#include "drawn_message_box.h"
#include "engine/services/message_box.h"
#include "frame_pacer.h"
#include "frame_runner.h"
#include "launch.h"
#include "sdl_events.h"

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

// The frames at the fixed step, paced by the display (vsync) or by sleeping
// until the next one is due; SDL's events between them.
class DesktopLoop final : public FrameDriver {
public:
    DesktopLoop(Application& app, RunServices& services, DesktopWindow& window, const RunOptions& options,
                const std::string& assetDir)
        : app_(app),
          services_(services),
          window_(window),
          options_(options),
          iconFile_(assetDir + "/" + kIconFile),
          frames_(
              services, window,
              {options.fullRedraw, options.keptPicture, options.reportFrames, /*redrawLostAtOnce=*/false}),
          events_(app, services, window, frames_,
                  {/*fingers=*/false, /*fractionalWheel=*/false, /*windowLifecycle=*/true}) {}

    void beforeLaunch() override { app_.attachViewHost(&window_); }

    void afterLaunch() override {
        if (!app_.hasView()) window_.setViewName("casolara");
        window_.setIcon(iconFile_);
        window_.show();
    }

    int run() override {
        Engine& engine = services_.engine;
        FramePacer pacer(engine.getAnimationInterval());
        while (!events_.isQuitAsked() && !quit_ && !engine.hasEnded()) {
            events_.pollEvents();
            if (events_.isQuitAsked()) break;
            if (!engine.isAnimating()) {
                // In the background: no frames, only the last one drawn again
                // where the window was uncovered or resized; sleep until
                // something happens.
                frames_.redrawLostPicture();
                SDL_WaitEventTimeout(nullptr, 100);
                pacer.reset(secondsNow());
                continue;
            }
            pacer.setInterval(engine.getAnimationInterval());
            if (frames_.runFrame(pacer.takeDueFrames(secondsNow()))) {
                if (options_.quitAfterFirstFrame) reportFirstFrameAndQuit();
            } else {
                // A frame that showed nothing new was not swapped, so nothing
                // waits for the display: sleep until the next frame is due, or
                // an event comes (it stays queued for the next frame).
                SDL_WaitEventTimeout(nullptr,
                                     static_cast<int>(pacer.secondsUntilNextFrame(secondsNow()) * 1000.0));
            }
        }
        app_.attachViewHost(nullptr);
        return 0;
    }

private:
    void reportFirstFrameAndQuit() {
        window_.finish();
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        quit_ = true;
    }

    Application& app_;
    RunServices& services_;
    DesktopWindow& window_;
    const RunOptions& options_;
    const std::string iconFile_;
    const DrawnMessageBox boxes_{services_.engine};  // the game's boxes, drawn in its look
    FrameRunner frames_;                             // its kept picture goes before the window's context
    SdlEvents events_;
    bool quit_ = false;
};

// The window, its SDL video and the system's message boxes until the game's own are up.
class DesktopRun final : public RunContext {
public:
    explicit DesktopRun(const RunOptions& options) : options_(options) {}

    void sayCannotStart(const std::string& line) override {
        std::fprintf(stderr, "%s\n", line.c_str());
        // Started from a desktop menu, nobody reads standard error.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Casolara", line.c_str(), nullptr);
    }

    bool open(const GLContextAttrs& attrs) override {
        // Our GLES calls go straight to libGLESv2, so the context must come from EGL.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        video_ = std::make_unique<SdlVideo>();
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!video_->ok || !showsWindows(driver ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
            sayNoDisplay();
            return false;
        }
        window_ = std::make_unique<DesktopWindow>(options_.width, options_.height, attrs);
        if (!window_->isOpen()) {
            std::fprintf(stderr, kNoWindowHint, SDL_GetError());
            return false;
        }
        return true;
    }

    Size getFramePixels() const override { return window_->getPixelSize(); }

    std::unique_ptr<Audio> createAudio(const std::string& assetDir) override {
        return createMixerAudio(assetDir);
    }

    std::unique_ptr<FrameDriver> makeDriver(Application& app, RunServices& services,
                                            const RunFolders& folders) override {
        return std::make_unique<DesktopLoop>(app, services, *window_, options_, folders.assets);
    }

private:
    const RunOptions& options_;
    const DesktopMessageBoxes boxes_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<DesktopWindow> window_;  // after the video, so that it goes first
};

}  // namespace

int runDesktop(const GameHooks& hooks, const RunOptions& options) {
    if (!hasDisplay()) {
        sayNoDisplay();
        return 1;
    }
    std::unique_ptr<LaunchedGame> game = launchGame(hooks, options, std::make_unique<DesktopRun>(options));
    return game ? game->driver->run() : 1;
}

}  // namespace engine
