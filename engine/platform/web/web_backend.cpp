#include "web_backend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "drawn_message_box.h"
#include "engine/services/log.h"
#include "engine/services/screen_files.h"
#include "frame_pacer.h"
#include "frame_runner.h"
#include "launch.h"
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

// The browser's animation frames driving the game at the fixed step, for as
// long as the page lives.
class PageFrames final : public FrameDriver {
public:
    PageFrames(Application& app, RunServices& services, WebCanvas& canvas)
        : app_(app),
          services_(services),
          canvas_(canvas),
          // Drawn whole every frame: the browser composes the canvas itself.
          frames_(services, canvas,
                  {/*fullRedraw=*/true, /*keptPicture=*/false, /*reportFrames=*/false,
                   /*redrawLostAtOnce=*/true}),
          events_(app, services, canvas, frames_,
                  {/*fingers=*/true, /*fractionalWheel=*/true, /*windowLifecycle=*/false}) {
        frames_.notePictureLost();  // the canvas shows nothing yet
    }

    void beforeLaunch() override { app_.attachViewHost(&canvas_); }

    void afterLaunch() override {
        if (!app_.hasView()) canvas_.setViewName("casolara");
        // A hidden tab gets no animation frames: the background has to be
        // entered from the browser's own event, not from the next frame.
        emscripten_set_visibilitychange_callback(this, false, onVisibilityChange);
        pacer_.reset(secondsNow());
    }

    int run() override {
        emscripten_set_main_loop_arg(runAnimationFrame, this, 0, 0);
        return 0;
    }

private:
    static void runAnimationFrame(void* frames) { static_cast<PageFrames*>(frames)->runAnimationFrame(); }

    static EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* frames) {
        auto* self = static_cast<PageFrames*>(frames);
        self->hidden_ = event->hidden;
        self->followPage();
        return EM_FALSE;
    }

    void runAnimationFrame() {
        Engine& engine = services_.engine;
        if (web::isPlayStopped()) {
            stopForGood();
            return;
        }
        if (canvas_.followCssSize()) frames_.notePictureLost();
        events_.pollEvents();
        // From the second frame on: a game started on a phone held upright
        // shows its first picture under the prompt, not a blank canvas.
        if (firstFrameReported_) followPage();
        if (engine.hasEnded()) {
            emscripten_cancel_main_loop();
            return;
        }
        if (!engine.isAnimating()) {
            pacer_.reset(secondsNow());
            frames_.redrawLostPicture();
        } else {
            pacer_.setInterval(engine.getAnimationInterval());
            // A quarter of a frame's allowance: the browser's frames come a little
            // early or late, and one due a moment from now is this one.
            frames_.runFrame(pacer_.takeDueFrames(secondsNow() + engine.getAnimationInterval() / 4));
        }
        reportFirstFrame();
    }

    void reportFirstFrame() {
        if (firstFrameReported_ || !frames_.hasShownAFrame()) return;
        firstFrameReported_ = true;
        web::reportFirstFrame();
    }

    // The game is in the background while the tab is hidden or while the page
    // asks the player to turn the phone (its prompt covers the picture).
    void followPage() {
        if (hidden_ || web::isTurnedAway())
            events_.goToBackground();
        else if (!stopped_ && events_.comeBack())
            frames_.notePictureLost();
    }

    // Another tab plays the game now: this one stands still, silent, for good
    // (the page says so; playing here again loads the page anew).
    void stopForGood() {
        events_.goToBackground();
        stopped_ = true;
        emscripten_cancel_main_loop();
    }

    Application& app_;
    RunServices& services_;
    WebCanvas& canvas_;
    const DrawnMessageBox boxes_{services_.engine};  // the game's message boxes, drawn over it
    FrameRunner frames_;
    SdlEvents events_;
    FramePacer pacer_{1.0 / 60.0};
    bool hidden_ = false;   // the tab, as the browser last said
    bool stopped_ = false;  // another tab took the game over
    bool firstFrameReported_ = false;
};

// The page's canvas with SDL's WebGL context, the mixer's sound and the saves
// in IndexedDB.
class WebRun final : public RunContext {
public:
    explicit WebRun(const RunOptions& options) : options_(options) {}

    void sayCannotStart(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }

    bool decodesAhead() const override { return false; }

    bool open(const GLContextAttrs& attrs) override {
        // Touches are the finger themselves, not a mouse made of them.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            canvas_ = std::make_unique<WebCanvas>(attrs);
            if (canvas_->isOpen()) {
                canvas_->followCssSize();
                return true;
            }
        }
        std::fprintf(stderr, "casolara: the page's canvas gives no WebGL context (%s)\n", SDL_GetError());
        return false;
    }

    Size getFramePixels() const override {
        return fitShape(canvas_->getPixelSize(), Size(float(options_.width), float(options_.height)));
    }

    std::unique_ptr<Audio> createAudio(const std::string& assetDir) override {
        return createMixerAudio(assetDir);
    }

    void prepareServices(RunServices& services) override {
        // Each save starts its way to IndexedDB as it is made, the seeding at launch's too.
        services.store.setSavedNotice([] { web::noteSettingsSaved(); });
        // Screens whose packages are still coming wait for them, alone.
        setScreenFilesSource(web::makePageScreenFiles());
    }

    std::unique_ptr<FrameDriver> makeDriver(Application& app, RunServices& services,
                                            const RunFolders&) override {
        return std::make_unique<PageFrames>(app, services, *canvas_);
    }

private:
    const RunOptions options_;
    std::unique_ptr<WebCanvas> canvas_;
};

}  // namespace

int runWeb(const GameHooks& hooks, const RunOptions& options) {
    // The game's lines reach the console at their own level (the harness keeps its own lines).
    setLogSink(web::writeConsoleLine);
    // The browser calls the game back frame after frame once this has
    // returned, for as long as the page lives: the game is held here until then.
    static std::unique_ptr<LaunchedGame> game;
    game = launchGame(hooks, options, std::make_unique<WebRun>(options));
    return game ? game->driver->run() : 1;
}

}  // namespace engine
