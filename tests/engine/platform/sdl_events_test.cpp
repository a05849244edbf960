#include "sdl_events.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "frame_runner.h"
#include "frontend_surface.h"
#include "headless_context.h"
#include "run_services.h"
#include "temp_dir.h"

namespace engine {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// The one GL context of these tests: current before any renderer compiles its shaders.
HeadlessContext& glContext() {
    static HeadlessContext context{1024, 768};
    return context;
}

// A surface of `pixels` whose pointer coordinates are its pixels.
class FakeSurface final : public FrontendSurface {
public:
    void setViewName(const std::string&) override {}
    Size getPixelSize() const override { return pixels; }
    void refreshPixelSize() override { log << "refresh;"; }
    Vec2 pointerToPixels(int x, int y) const override { return {float(x), float(y)}; }
    bool keepsBackBuffer() const override { return true; }
    void toggleFullscreen() override { log << "fullscreen;"; }
    void present() override {}

    Size pixels{1024, 768};
    std::ostringstream log;
};

class LoggingApp final : public Application {
public:
    explicit LoggingApp(std::ostringstream& log) : log_(log) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log_ << "background;"; }
    void applicationWillEnterForeground() override { log_ << "foreground;"; }

private:
    std::ostringstream& log_;
};

// SDL's events as the frontends get them.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// (x, y) in pixels of the 1024 × 768 surface.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1024.0f;
    e.tfinger.y = y / 768.0f;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The services of a run in a 1024 × 768 frame, with one layer that writes
// every touch, pinch and key it gets into the log the app writes to too.
class SdlEventsTest : public ::testing::Test {
protected:
    SdlEventsTest() {
        Engine& engine = services_.engine;
        engine.setDesignResolutionExactFit({1024, 768});
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Layer> layer = Layer::create();
        scene->addChild(layer);
        RefPtr<TouchListener> touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch* t) {
            write(t->getSource() == TouchSource::Finger ? "finger-began" : "began", t);
            return true;
        };
        touches->onTouchMoved = [this](Touch* t) { write("moved", t); };
        touches->onTouchEnded = [this](Touch* t) { write("ended", t); };
        touches->onTouchCancelled = [this](Touch*) { log_ << "cancelled;"; };
        engine.getEventDispatcher().addListenerWithSceneGraphPriority(touches, layer.get());
        RefPtr<GestureListener> gestures = GestureListener::create();
        gestures->onPinch = [this](const PinchStep& s) {
            log_ << "pinch " << s.scale << ";";
            return true;
        };
        engine.getEventDispatcher().addListenerWithSceneGraphPriority(gestures, layer.get());
        RefPtr<KeyListener> keys = KeyListener::create();
        keys->onKeyReleased = [this](int code) { log_ << "key " << code << ";"; };
        engine.getEventDispatcher().addListenerWithSceneGraphPriority(keys, layer.get());
        engine.runWithScene(scene);
        engine.step(kFrameStep);
    }

    /// Hands `events` to a translation under `rules` and returns what the
    /// game and the surface were told.
    std::string play(const InputRules& rules, const std::vector<SDL_Event>& events) {
        SdlEvents translation(app_, services_, surface_, frames_, rules);
        for (const SDL_Event& event : events) translation.handleEvent(event);
        services_.engine.step(kFrameStep);
        return std::exchange(log_, {}).str() + std::exchange(surface_.log, {}).str();
    }

    void write(const char* phase, Touch* t) {
        log_ << phase << " " << t->getLocation().x << " " << t->getLocation().y << ";";
    }

    HeadlessContext& gl_ = glContext();  // first: current before the renderer compiles its shaders
    testing_support::TempDir data_;
    RunServices services_{data_.str(), data_.str(), {1024, 768}, createSilentAudio(data_.str())};
    FakeSurface surface_;
    FrameRunner frames_{services_, surface_, {/*fullRedraw=*/true}};
    std::ostringstream log_;
    LoggingApp app_{log_};
};

const InputRules kDesktop{/*fingers=*/false, /*fractionalWheel=*/false, /*windowLifecycle=*/true};
const InputRules kBrowser{/*fingers=*/true, /*fractionalWheel=*/true, /*windowLifecycle=*/false};

struct EventCase {
    const char* what;
    InputRules rules;
    std::vector<SDL_Event> events;
    const char* expected;
};

TEST_F(SdlEventsTest, EachFrontendTurnsSdlEventsIntoItsOwnInput) {
    const std::vector<EventCase> cases = {
        {"the left button is the finger",
         kDesktop,
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(110, 210),
          mouseButton(SDL_MOUSEBUTTONUP, 120, 220)},
         "began 100 568;moved 110 558;ended 120 548;"},
        {"on the desktop SDL's mouse made of a touch is the finger, and its finger events are passed over",
         kDesktop,
         {finger(SDL_FINGERDOWN, 1, 300, 300), mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 1, 300, 300), mouseButton(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID)},
         "began 300 468;ended 300 468;"},
        {"in the browser the mouse made of a touch is passed over, and the finger is the touch",
         kBrowser,
         {mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 1, 300, 300),
          finger(SDL_FINGERMOTION, 1, 310, 300), mouseButton(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 1, 320, 300)},
         "finger-began 300 468;moved 310 468;ended 320 468;"},
        {"a second finger calls the touch off and makes the two a pinch until one lifts",
         kBrowser,
         {finger(SDL_FINGERDOWN, 1, 400, 384), finger(SDL_FINGERDOWN, 2, 600, 384),
          finger(SDL_FINGERMOTION, 2, 800, 384), finger(SDL_FINGERUP, 2, 800, 384),
          finger(SDL_FINGERMOTION, 1, 420, 384), finger(SDL_FINGERUP, 1, 420, 384)},
         "finger-began 400 384;cancelled;pinch 2;"},
        {"a mouse button while a finger is the touch neither presses nor lifts it",
         kBrowser,
         {finger(SDL_FINGERDOWN, 1, 300, 300), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500),
          mouseMotion(510, 500), mouseButton(SDL_MOUSEBUTTONUP, 510, 500), finger(SDL_FINGERUP, 1, 300, 300)},
         "finger-began 300 468;ended 300 468;"},
        {"Escape and the phone's back key count on release",
         kDesktop,
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_AC_BACK)},
         "key 6;key 6;"},
        {"F11 and Alt+Enter toggle fullscreen, a held key's repeats do not",
         kDesktop,
         {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_F11, 0, 1),
          key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), key(SDL_KEYDOWN, SDLK_RETURN)},
         "fullscreen;fullscreen;"},
        // The app hears of the background at once; the touch called off arrives with the next frame.
        {"the window's focus and minimising are the background and the foreground on the desktop",
         kDesktop,
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "background;foreground;began 100 668;cancelled;"},
        {"in the browser the page says what is background, not the canvas's focus",
         kBrowser,
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)},
         ""},
        {"a new size is taken from the surface in both",
         kBrowser,
         {window(SDL_WINDOWEVENT_SIZE_CHANGED)},
         "refresh;"},
    };
    for (const EventCase& c : cases) EXPECT_EQ(play(c.rules, c.events), c.expected) << c.what;
}

TEST_F(SdlEventsTest, APressOnABarTouchesNothingAndADragHoldsAtThePicturesEdge) {
    surface_.pixels = {1600, 768};  // bars 288 pixels wide at the left and right
    EXPECT_EQ(play(kDesktop, {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 384), mouseMotion(800, 384),
                              mouseButton(SDL_MOUSEBUTTONUP, 800, 384)}),
              "");
    EXPECT_EQ(play(kDesktop, {mouseButton(SDL_MOUSEBUTTONDOWN, 800, 384), mouseMotion(1500, 384),
                              mouseButton(SDL_MOUSEBUTTONUP, 1500, 384)}),
              "began 512 384;moved 1024 384;ended 1024 384;");
}

TEST_F(SdlEventsTest, MMutesAndUnmutesTheSoundUnlessAModifierIsHeld) {
    SdlEvents translation(app_, services_, surface_, frames_, kBrowser);
    translation.handleEvent(key(SDL_KEYDOWN, SDLK_m));
    EXPECT_TRUE(services_.audio->isMuted());
    translation.handleEvent(key(SDL_KEYDOWN, SDLK_m, KMOD_LCTRL));
    EXPECT_TRUE(services_.audio->isMuted());
    translation.handleEvent(key(SDL_KEYDOWN, SDLK_m));
    EXPECT_FALSE(services_.audio->isMuted());
}

TEST_F(SdlEventsTest, TheBackgroundIsEnteredOnceAndLeftOnce) {
    SdlEvents translation(app_, services_, surface_, frames_, kBrowser);
    EXPECT_FALSE(translation.comeBack());
    translation.goToBackground();
    translation.goToBackground();
    EXPECT_TRUE(translation.comeBack());
    EXPECT_FALSE(translation.comeBack());
    EXPECT_EQ(log_.str(), "background;foreground;");
}

TEST_F(SdlEventsTest, ClosingTheWindowAsksToQuit) {
    SdlEvents translation(app_, services_, surface_, frames_, kDesktop);
    EXPECT_FALSE(translation.isQuitAsked());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    translation.handleEvent(quit);
    EXPECT_TRUE(translation.isQuitAsked());
}

}  // namespace
}  // namespace engine
