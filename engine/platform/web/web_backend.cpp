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
#include "engine/services/log.h"
#include "engine/services/screen_files.h"
#include "frame_pacer.h"
#include "frame_runner.h"
#include "run_services.h"
#include "sdl_events.h"
#include "web_canvas.h"
#include "web_page.h"

namespace engine {

namespace {

double secondsNow() {
    return emscripten_get_now() / 1000.0;
}

// The largest frame of `shape`'s proportions inside `canvas`, in whole pixels.
Size fitShape(Size canvas, Size shape) {
    const float scale = std::min(canvas.width / shape.width, canvas.height / shape.height);
    return {std::max(1.0f, std::floor(shape.width * scale)),
            std::max(1.0f, std::floor(shape.height * scale))};
}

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
        canvas_ = std::make_unique<WebCanvas>(app_->getGLContextAttrs());
        if (!canvas_->isOpen()) return false;
        canvas_->followCssSize();
        const Size frame =
            fitShape(canvas_->getPixelSize(), Size(float(options_.width), float(options_.height)));
        services_ = std::make_unique<RunServices>(folders_.assets, folders_.data, frame,
                                                  createMixerAudio(folders_.assets));
        boxes_ = std::make_unique<DrawnMessageBox>(services_->engine);
        // Each save starts its way to IndexedDB as it is made, the seeding at launch's too.
        services_->store.setSavedNotice([] { web::noteSettingsSaved(); });
        // Screens whose packages are still coming wait for them, alone.
        setScreenFilesSource(web::makePageScreenFiles());
        // Drawn whole every frame: the browser composes the canvas itself.
        frames_ =
            std::make_unique<FrameRunner>(*services_, *canvas_,
                                          FrameRules{/*fullRedraw=*/true, /*keptPicture=*/false,
                                                     /*reportFrames=*/false, /*redrawLostAtOnce=*/true});
        frames_->notePictureLost();  // the canvas shows nothing yet
        events_ = std::make_unique<SdlEvents>(*app_, *services_, *canvas_, *frames_,
                                              InputRules{/*fingers=*/true, /*fractionalWheel=*/true,
                                                         /*windowLifecycle=*/false});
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
        if (canvas_->followCssSize()) frames_->notePictureLost();
        events_->pollEvents();
        // From the second frame on: a game started on a phone held upright
        // shows its first picture under the prompt, not a blank canvas.
        if (firstFrameReported_) followPage();
        if (engine.hasEnded()) {
            emscripten_cancel_main_loop();
            return;
        }
        if (!engine.isAnimating()) {
            pacer_.reset(secondsNow());
            frames_->redrawLostPicture();
        } else {
            pacer_.setInterval(engine.getAnimationInterval());
            // A quarter of a frame's allowance: the browser's frames come a little
            // early or late, and one due a moment from now is this one.
            frames_->runFrame(pacer_.takeDueFrames(secondsNow() + engine.getAnimationInterval() / 4));
        }
        reportFirstFrame();
    }

private:
    void reportFirstFrame() {
        if (firstFrameReported_ || !frames_->hasShownAFrame()) return;
        firstFrameReported_ = true;
        web::reportFirstFrame();
    }

    // The game is in the background while the tab is hidden or while the page
    // asks the player to turn the phone (its prompt covers the picture).
    void followPage() {
        if (hidden_ || web::isTurnedAway())
            events_->goToBackground();
        else if (!stopped_ && events_->comeBack())
            frames_->notePictureLost();
    }

    // Another tab plays the game now: this one stands still, silent, for good
    // (the page says so; playing here again loads the page anew).
    void stopForGood() {
        events_->goToBackground();
        stopped_ = true;
        emscripten_cancel_main_loop();
    }

    static EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
        auto* self = static_cast<WebGame*>(game);
        self->hidden_ = event->hidden;
        self->followPage();
        return EM_FALSE;
    }

    const RunOptions options_;
    RunFolders folders_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<WebCanvas> canvas_;  // before the services: the GL context outlives them
    std::unique_ptr<RunServices> services_;
    std::unique_ptr<DrawnMessageBox> boxes_;  // the game's message boxes, drawn over it
    std::unique_ptr<FrameRunner> frames_;
    std::unique_ptr<SdlEvents> events_;
    FramePacer pacer_{1.0 / 60.0};
    bool hidden_ = false;   // the tab, as the browser last said
    bool stopped_ = false;  // another tab took the game over
    bool firstFrameReported_ = false;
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
