#include "desktop_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "desktop_message_box.h"
#include "desktop_window.h"
#include "display_check.h"
#include "drawn_message_box.h"
#include "engine/services/message_box.h"
#include "frame_pacer.h"
#include "frame_runner.h"
#include "pictures_decoded_ahead.h"
#include "run_services.h"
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
class DesktopLoop {
public:
    DesktopLoop(Application& app, RunServices& services, DesktopWindow& window, const RunOptions& options)
        : services_(services),
          window_(window),
          options_(options),
          frames_(
              services, window,
              {options.fullRedraw, options.keptPicture, options.reportFrames, /*redrawLostAtOnce=*/false}),
          events_(app, services, window, frames_,
                  {/*fingers=*/false, /*fractionalWheel=*/false, /*windowLifecycle=*/true}) {}

    void run() {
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
    }

private:
    void reportFirstFrameAndQuit() {
        window_.finish();
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        quit_ = true;
    }

    RunServices& services_;
    DesktopWindow& window_;
    const RunOptions& options_;
    FrameRunner frames_;  // its kept picture goes before the window's context
    SdlEvents events_;
    bool quit_ = false;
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
    DesktopWindow window(options.width, options.height, app->getGLContextAttrs());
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

    DesktopLoop(*app, services, window, options).run();
    app->attachViewHost(nullptr);
    return 0;
}

}  // namespace engine
