#pragma once
// The Engine: scene stack, frame loop step, time, input delivery and the
// window/design-frame geometry. One Engine exists while the game runs; the
// platform creates it and it is reachable through Engine::current().
//
// One frame, step(dt) (while a modal is open, only its input, see Modal):
//   1. apply the scene change requested during the previous frame
//      (replace, push, pop); a `scene` trace line is printed when it takes effect;
//   2. deliver the input queued since the last frame (touches, then keys),
//      unless a transition runs (input is then dropped);
//   3. advance a running fade transition;
//   4. advance actions, then timers, by dt (nothing that was created during
//      this frame advances).
// Drawing is separate (engine/render): the platform draws after step() when
// it needs a picture. Nothing the game observes is computed only while drawing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/action_manager.h"
#include "engine/core/events.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"

namespace engine {

/// What stands over the running scene and takes every touch and key while it
/// is open (the drawn message box). While it is open a frame hands it the
/// queued input, alone, and advances nothing else: the game stands still under
/// it, as under a system box, and goes on where it was once it closes.
class Modal {
public:
    virtual ~Modal() = default;
    virtual bool isOpen() const = 0;
    /// A touch phase at a point of the design frame (origin bottom left).
    virtual void onTouch(TouchPhase phase, Vec2 point) = 0;
    virtual void onKeyReleased(int keyCode) = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Valid between construction and destruction of the
    /// (single) Engine; using it with none alive is a programming error.
    static Engine& current();
    static bool exists();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }
    Random& getRandom() { return random_; }

    // --- geometry ---------------------------------------------------------
    /// The window in device pixels (what the platform reports).
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    /// Exact fit: the design frame is stretched independently in x and y to the window.
    void setDesignResolutionExactFit(Size design);
    /// The design size once set; before that, the frame size.
    Size getWinSize() const;
    /// Window pixels (origin top left) to the design frame (origin bottom left).
    Vec2 convertToGL(Vec2 viewPoint) const;
    /// Window pixels per design unit, per axis.
    float getScaleX() const;
    float getScaleY() const;
    /// Pixels per point of the drawing surface (1 unless the platform says otherwise).
    float getContentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }

    // --- scenes -------------------------------------------------------------
    /// The first scene, without a transition (applied at the start of the next frame).
    void runWithScene(const RefPtr<Scene>& scene);
    /// Replaces the running scene; fadeSeconds > 0 fades through black: the old
    /// scene to black over d/2, the new one in over d/2. The new scene runs
    /// from the start of the transition; input is blocked until it ends.
    void replaceScene(const RefPtr<Scene>& scene, float fadeSeconds = 0.0f);
    /// Replaces the running scene as replaceScene does and lets go of every
    /// scene paused below it, which nothing could bring back any more.
    void replaceAllScenes(const RefPtr<Scene>& scene, float fadeSeconds = 0.0f);
    /// Puts `scene` on top; the scene below pauses (actions, timers, listeners).
    void pushScene(const RefPtr<Scene>& scene);
    /// Removes the top scene; the one below resumes where it was. Popping the
    /// last scene ends the run. Only one change is pending at a time: a second
    /// request in the same frame replaces the first.
    void popScene();
    /// Ends the run: the platform's loop stops after this frame.
    void end();
    bool hasEnded() const { return ended_; }

    /// The scene on top of the stack (the incoming one during a transition).
    Scene* getRunningScene() const;
    std::size_t getSceneCount() const { return stack_.size(); }
    bool isInTransition() const { return transition_.active; }
    /// The scene to draw and the opacity of the black overlay (0 = none).
    Scene* getSceneToDraw() const;
    std::uint8_t getFadeOverlayOpacity() const;

    /// Called with the layer class name of the incoming scene when a change
    /// takes effect (the harness prints it as a `scene` line).
    std::function<void(Scene*)> onSceneChanged;
    /// Called once a scene the stack no longer holds has been let go of (a
    /// change without a fade, the end of a fade, a pop): what only it used can go.
    std::function<void()> onSceneReleased;
    /// Adds a call made when the engine goes, after its scenes, the latest
    /// added first: what the game keeps for the whole run outside the scene
    /// graph (its GL objects above all) goes then, while the GL context that
    /// the platform made before the engine is still there.
    void atShutdown(std::function<void()> call) { shutdownCalls_.push_back(std::move(call)); }

    // --- over the scene -------------------------------------------------------
    /// Drawn over the running scene and its fade in every frame, belonging to
    /// no scene (so no scene change takes it away): the engine's own signs and
    /// boxes. It lives as long as the engine.
    Node& getOverlay() { return *overlay_; }
    /// Installs the modal (null: none). It must outlive its installation.
    void setModal(Modal* modal) { modal_ = modal; }
    bool isModalOpen() const { return modal_ && modal_->isOpen(); }

    // --- the frame loop ---------------------------------------------------------
    /// The logical step: 1/60 s.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    /// Background/foreground: while stopped, the platform runs no frames.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Pause/resume the main loop: while paused, frames run but nothing advances.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    /// Runs one frame (see the top of this file).
    void step(float dt);
    /// Whether the last frame moved only idle animations (Action::setIdle):
    /// no input came or a touch was held, no scene changed or faded, no other
    /// action ran, no timer but idle ones was called, and nothing said it moved
    /// (noteActivity). A window may then show fewer frames; the frames and
    /// their timing stay as they are.
    bool isAtRest() const { return atRest_; }
    /// Called during a frame by what moves outside actions and timers (a
    /// particle system with particles alive): the frame is not at rest.
    void noteActivity() { atRest_ = false; }
    /// Simulated seconds since the engine started (sum of the steps).
    double getTime() const { return time_; }

    // --- input (queued by the platform, delivered in step 2 of the frame) ----
    void queueTouch(TouchPhase phase, Vec2 viewPoint, TouchSource source = TouchSource::Pointer);
    void queueKeyReleased(int keyCode);
    /// A step of two fingers: their midpoint moved from `previousCentre` to
    /// `centre` (window pixels) and their distance grew by `scale`.
    void queuePinch(Vec2 centre, Vec2 previousCentre, float scale);
    /// `steps` notches of the mouse wheel with the pointer at `viewPoint` (window pixels).
    void queueWheel(Vec2 viewPoint, float steps);
    /// How many CSS pixels a design unit spans on the screen now (the platform
    /// knows: its fit of the frame and the page's device pixel ratio). A
    /// finger's smallest target, 44 CSS pixels, follows from it; 0 (the
    /// default) means no finger touches, so no target is widened.
    void setCssPixelsPerDesignUnit(float cssPixels);

private:
    struct PendingChange {
        enum Kind { None, Run, Replace, ReplaceAll, Push, Pop } kind = None;
        RefPtr<Scene> scene;
        float fade = 0.0f;
    };
    struct Transition {
        bool active = false;
        RefPtr<Scene> outgoing;
        double duration = 0.0, elapsed = 0.0;
    };
    struct InputEvent {
        enum Kind { Touch, Key, Pinch, Wheel } kind = Touch;
        TouchPhase phase = TouchPhase::Began;
        Vec2 view{};       // a touch's, the wheel's or the pinch's centre
        Vec2 from{};       // the pinch's previous centre
        float amount = 0;  // the pinch's scale, the wheel's steps
        int key = 0;
        TouchSource source = TouchSource::Pointer;
    };
    void deliver(const InputEvent& e, Scene* scene);
    void applyPendingChange();
    void deliverInput();
    void advanceTransition(float dt);
    void deliverInputToModal();
    void noteTouchHeld(TouchPhase phase);

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Random random_;
    std::vector<RefPtr<Scene>> stack_;
    PendingChange pending_;
    Transition transition_;
    std::vector<InputEvent> input_;
    std::vector<std::function<void()>> shutdownCalls_;
    RefPtr<Node> overlay_ = Node::create();
    Modal* modal_ = nullptr;
    Size frameSize_{1024, 768};
    Size designSize_{};
    bool designSet_ = false;
    float contentScale_ = 1.0f;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    bool atRest_ = false;
    bool touchHeld_ = false;  // a touch began and has not ended
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
