#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
Engine* currentEngine = nullptr;  // the one live Engine, behind Engine::current()
}

Engine::Engine() {
    if (currentEngine) {
        std::fputs("engine: a second Engine was created\n", stderr);
        std::abort();
    }
    currentEngine = this;
}

Engine::~Engine() {
    // Scenes leave while the managers are still there for their nodes to unregister.
    transition_ = {};
    pending_ = {};
    while (!stack_.empty()) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        if (top->isRunning()) top->onExit();
    }
    input_.clear();
    overlay_ = nullptr;
    while (!shutdownCalls_.empty()) {
        const std::function<void()> call = std::move(shutdownCalls_.back());
        shutdownCalls_.pop_back();
        call();
    }
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) {
        std::fputs("engine: used with no Engine alive\n", stderr);
        std::abort();
    }
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

// --- geometry -----------------------------------------------------------------

void Engine::setFrameSize(Size pixels) {
    frameSize_ = pixels;
}

void Engine::setDesignResolutionExactFit(Size design) {
    designSize_ = design;
    // A width or height of zero or less switches the design size off: the scales are then 1 and
    // getWinSize gives the frame size.
    designSet_ = design.width > 0.0f && design.height > 0.0f;
}

Size Engine::getWinSize() const {
    return designSet_ ? designSize_ : frameSize_;
}

float Engine::getScaleX() const {
    return designSet_ ? frameSize_.width / designSize_.width : 1.0f;
}
float Engine::getScaleY() const {
    return designSet_ ? frameSize_.height / designSize_.height : 1.0f;
}

Vec2 Engine::convertToGL(Vec2 viewPoint) const {
    // View points count y down from the top, scene points up from the bottom. With a 960 x 640
    // frame and a 480 x 320 design both scales are 2, and view point (100, 40) becomes (50, 300).
    return {viewPoint.x / getScaleX(), (frameSize_.height - viewPoint.y) / getScaleY()};
}

// --- scenes -----------------------------------------------------------------------

void Engine::runWithScene(const RefPtr<Scene>& scene) {
    // There is room for one change only: a later request made before the next step replaces this
    // one.
    pending_ = {PendingChange::Run, scene, 0.0f};
}

void Engine::replaceScene(const RefPtr<Scene>& scene, float fadeSeconds) {
    pending_ = {PendingChange::Replace, scene, std::max(fadeSeconds, 0.0f)};
}

void Engine::replaceAllScenes(const RefPtr<Scene>& scene, float fadeSeconds) {
    pending_ = {PendingChange::ReplaceAll, scene, std::max(fadeSeconds, 0.0f)};
}

void Engine::pushScene(const RefPtr<Scene>& scene) {
    pending_ = {PendingChange::Push, scene, 0.0f};
}

void Engine::popScene() {
    pending_ = {PendingChange::Pop, nullptr, 0.0f};
}

void Engine::end() {
    ended_ = true;
}

Scene* Engine::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

Scene* Engine::getSceneToDraw() const {
    // The old scene is drawn while the screen darkens and the new one while it clears, so the
    // switch falls on full black.
    if (transition_.active && transition_.elapsed < transition_.duration / 2.0)
        return transition_.outgoing.get();
    return getRunningScene();
}

std::uint8_t Engine::getFadeOverlayOpacity() const {
    if (!transition_.active || transition_.duration <= 0.0) return 0;
    const double half = transition_.duration / 2.0;
    const double e = transition_.elapsed;
    // In a fade of 1 s the overlay is 128 at 0.25 s, 255 at 0.5 s and 128 again at 0.75 s.
    const double black = e < half ? e / half : 1.0 - (e - half) / half;  // to black, then back
    return static_cast<std::uint8_t>(std::clamp(black, 0.0, 1.0) * 255.0 + 0.5);
}

void Engine::applyPendingChange() {
    // Emptied before anything is called, so a change requested from onExit, onEnter or a call-back
    // below is kept for the next step.
    PendingChange change = std::exchange(pending_, {});
    if (change.kind == PendingChange::None) return;
    if (change.kind != PendingChange::Pop && !change.scene) return;
    // Whether this change lets a scene go now (a fade keeps the outgoing one until it ends).
    bool releases = change.kind == PendingChange::Pop;
    if (transition_.active) {
        // A new change cuts a running fade short: the outgoing scene leaves now.
        if (transition_.outgoing->isRunning()) transition_.outgoing->onExit();
        transition_ = {};
        releases = true;
    }
    // Run pushes without taking the scene below off the screen, so on a stack already in use it
    // becomes a replace of the top.
    if (change.kind == PendingChange::Run && !stack_.empty()) change.kind = PendingChange::Replace;
    std::vector<RefPtr<Scene>> below;  // scenes a ReplaceAll lets go of

    switch (change.kind) {
        case PendingChange::Run:
            stack_.push_back(change.scene);
            break;
        case PendingChange::ReplaceAll:
            // The paused scenes below leave the stack first (let go of once the stack
            // is whole again), and the change is a plain replace of what is left.
            if (stack_.size() > 1) {
                // From a stack of A, B and C, A and B move to below, and C is left as the top for
                // the replace.
                below.assign(std::make_move_iterator(stack_.begin()),
                             std::make_move_iterator(stack_.end() - 1));
                stack_.erase(stack_.begin(), stack_.end() - 1);
                releases = true;
            }
            [[fallthrough]];
        case PendingChange::Replace: {
            RefPtr<Scene> outgoing = stack_.empty() ? nullptr : stack_.back();
            if (stack_.empty()) {
                stack_.push_back(change.scene);
            } else {
                stack_.back() = change.scene;
            }
            if (outgoing && change.fade > 0.0f) {
                // The old scene stays on screen (and running) until the fade ends.
                transition_ = {true, outgoing, change.fade, 0.0};
            } else if (outgoing) {
                if (outgoing->isRunning()) outgoing->onExit();
                releases = true;
            }
            break;
        }
        case PendingChange::Push:
            // The covered scene exits but keeps its place; when a Pop uncovers it, onEnter is
            // called on it again at the end of this method.
            if (!stack_.empty() && stack_.back()->isRunning()) stack_.back()->onExit();
            stack_.push_back(change.scene);
            break;
        case PendingChange::Pop: {
            // The last scene is never popped: it stays on the stack and the engine is marked as
            // ended.
            if (stack_.size() <= 1) {
                end();
                return;
            }
            RefPtr<Scene> top = stack_.back();
            stack_.pop_back();
            if (top->isRunning()) top->onExit();
            break;
        }
        case PendingChange::None:
            return;
    }
    below.clear();
    Scene* incoming = stack_.back().get();
    if (!incoming->isRunning()) incoming->onEnter();
    if (onSceneChanged) onSceneChanged(incoming);
    if (onSceneReleased && releases) onSceneReleased();
}

void Engine::advanceTransition(float dt) {
    if (!transition_.active) return;
    transition_.elapsed += dt;
    // Summed frame times can fall a hair short of the duration; the tolerance saves the fade from
    // lasting one more frame.
    if (transition_.elapsed < transition_.duration - TimeTolerance) return;
    RefPtr<Scene> outgoing = std::move(transition_.outgoing);
    // Reset before onExit, so the engine is out of the fade when the old scene leaves. The
    // reference is dropped before onSceneReleased, so the call-back runs when the fade no longer
    // holds the scene.
    transition_ = {};
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing = nullptr;
    if (onSceneReleased) onSceneReleased();
}

// --- the frame ----------------------------------------------------------------------

void Engine::queueTouch(TouchPhase phase, Vec2 viewPoint, TouchSource source) {
    input_.push_back({.kind = InputEvent::Touch, .phase = phase, .view = viewPoint, .source = source});
}

void Engine::queueKeyReleased(int keyCode) {
    input_.push_back({.kind = InputEvent::Key, .key = keyCode});
}

void Engine::queuePinch(Vec2 centre, Vec2 previousCentre, float scale) {
    input_.push_back({.kind = InputEvent::Pinch, .view = centre, .from = previousCentre, .amount = scale});
}

void Engine::queueWheel(Vec2 viewPoint, float steps) {
    input_.push_back({.kind = InputEvent::Wheel, .view = viewPoint, .amount = steps});
}

void Engine::setCssPixelsPerDesignUnit(float cssPixels) {
    events_.setFingerTargetSize(cssPixels > 0 ? kFingerTargetCssPixels / cssPixels : 0.0f);
}

void Engine::noteTouchHeld(TouchPhase phase) {
    if (phase == TouchPhase::Began) touchHeld_ = true;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touchHeld_ = false;
}

void Engine::deliverInput() {
    auto events = std::exchange(input_, {});
    if (!events.empty()) atRest_ = false;
    for (const auto& e : events)
        if (e.kind == InputEvent::Touch) noteTouchHeld(e.phase);
    if (transition_.active) return;  // a fade swallows input; the global switch stays as it is
    for (const auto& e : events) {
        RefPtr<Scene> scene(getRunningScene());
        if (!scene) return;
        deliver(e, scene.get());
    }
}

void Engine::deliver(const InputEvent& e, Scene* scene) {
    switch (e.kind) {
        case InputEvent::Key:
            events_.dispatchKeyReleased(e.key, scene);
            break;
        case InputEvent::Touch:
            events_.dispatchTouch(e.phase, Touch(convertToGL(e.view), e.source), scene);
            break;
        case InputEvent::Pinch: {
            const Vec2 centre = convertToGL(e.view), from = convertToGL(e.from);
            events_.dispatchPinch({centre, {centre.x - from.x, centre.y - from.y}, e.amount}, scene);
            break;
        }
        case InputEvent::Wheel:
            events_.dispatchWheel({convertToGL(e.view), e.amount}, scene);
            break;
    }
}

void Engine::deliverInputToModal() {
    // A pinch or a wheel turn has nothing to zoom under the box: dropped.
    for (const auto& e : std::exchange(input_, {})) {
        if (e.kind == InputEvent::Key)
            modal_->onKeyReleased(e.key);
        else if (e.kind == InputEvent::Touch)
            modal_->onTouch(e.phase, convertToGL(e.view));
    }
}

void Engine::step(float dt) {
    if (isModalOpen()) {
        // The game stands still under the box: only a touch or a key on it moves anything.
        atRest_ = input_.empty();
        deliverInputToModal();
        return;
    }
    ++frame_;
    // Anything created from here on belongs to this frame and waits for the next.
    actions_.beginFrame(frame_);
    scheduler_.beginFrame(frame_);
    atRest_ = pending_.kind == PendingChange::None && !transition_.active;
    applyPendingChange();
    deliverInput();
    if (touchHeld_) atRest_ = false;
    if (!paused_) {
        advanceTransition(dt);
        actions_.update(dt, frame_);
        scheduler_.update(dt, frame_);
        if (actions_.movedMoreThanIdle() || scheduler_.calledMoreThanIdle()) atRest_ = false;
    }
    time_ += dt;
}

}  // namespace engine
