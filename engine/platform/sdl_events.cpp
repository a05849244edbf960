#include "sdl_events.h"

#include "engine/core/frame_fit.h"

namespace engine {

SdlEvents::SdlEvents(Application& app, RunServices& services, FrontendSurface& surface, FrameRunner& frames,
                     const InputRules& rules)
    : app_(app), services_(services), surface_(surface), frames_(frames), rules_(rules) {}

void SdlEvents::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// The same fit drawFrame makes of the surface's pixels, so the pointer lands
// where the picture is drawn.
FrameFit SdlEvents::currentFit() const {
    return FrameFit(surface_.getPixelSize(), services_.engine.getFrameSize());
}

void SdlEvents::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitAsked_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            if (isTheMouse(event.motion.which) && !touchFinger_)
                finger_.move(currentFit(), surface_.pointerToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (rules_.fingers) handleFinger(event.type, event.tfinger);
            break;
        case SDL_MOUSEWHEEL:
            turnWheel(event.wheel);
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                services_.engine.queueKeyReleased(keys::Back);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        default:
            break;
    }
}

// A press while the finger is down (a touch, or another button's) is passed over by the finger itself.
void SdlEvents::handleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || !isTheMouse(button.which)) return;
    const Vec2 at = surface_.pointerToPixels(button.x, button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN)
        finger_.press(currentFit(), at);
    else if (!touchFinger_)
        finger_.release(currentFit(), at);
}

// The wheel (or a touchpad's scroll) zooms a hidden-object level about the
// pointer; a flipped scroll turns the other way.
void SdlEvents::turnWheel(const SDL_MouseWheelEvent& wheel) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const float notches = rules_.fractionalWheel ? wheel.preciseY : float(wheel.y);
    const float steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
    finger_.turnWheel(currentFit(), surface_.pointerToPixels(x, y), steps);
}

// The first finger is the game's one touch. A second one makes the two a
// pinch: the touch is called off (it neither taps nor drags) and each move
// of either finger is a pinch step, until one of them lifts; a third finger
// touches nothing.
void SdlEvents::handleFinger(Uint32 type, const SDL_TouchFingerEvent& finger) {
    const Vec2 at = surface_.fingerToPixels(finger.x, finger.y);
    const FrameFit fit = currentFit();
    const bool first = touchFinger_ == finger.fingerId, second = secondFinger_ == finger.fingerId;
    if (type == SDL_FINGERDOWN && !touchFinger_) {
        pressFirstFinger(finger.fingerId, fit, at);
    } else if (type == SDL_FINGERDOWN && !secondFinger_) {
        secondFinger_ = finger.fingerId;
        finger_.cancel();
        pinch_.start(fit, firstFingerAt_, at);
    } else if (type == SDL_FINGERMOTION && (first || second)) {
        moveFinger(first, fit, at);
    } else if (type == SDL_FINGERUP && (first || second)) {
        liftFinger(first, fit, at);
    }
}

// Targets near a finger are sized by the CSS pixels a design unit spans now.
void SdlEvents::pressFirstFinger(SDL_FingerID id, const FrameFit& fit, Vec2 at) {
    if (finger_.isDown()) return;  // the mouse is the touch
    touchFinger_ = id;
    firstFingerAt_ = at;
    services_.engine.setCssPixelsPerDesignUnit(cssPixelsPerDesignUnit(fit));
    finger_.press(fit, at, TouchSource::Finger);
}

void SdlEvents::moveFinger(bool first, const FrameFit& fit, Vec2 at) {
    if (!first) {
        pinch_.move(fit, 1, at);
        return;
    }
    firstFingerAt_ = at;
    if (pinch_.isActive())
        pinch_.move(fit, 0, at);
    else
        finger_.move(fit, at);
}

void SdlEvents::liftFinger(bool first, const FrameFit& fit, Vec2 at) {
    if (!first) {
        secondFinger_.reset();
        pinch_.end();
        return;
    }
    touchFinger_.reset();
    if (pinch_.isActive())
        pinch_.end();
    else
        finger_.release(fit, at);
}

float SdlEvents::cssPixelsPerDesignUnit(const FrameFit& fit) const {
    const float design = services_.engine.getWinSize().width;
    return design > 0 ? fit.getViewport().width * surface_.cssPixelsPerPixel() / design : 0.0f;
}

void SdlEvents::handleKeyDown(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const bool altEnter = key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT);
    if (key.keysym.sym == SDLK_F11 || altEnter) surface_.toggleFullscreen();
    if (key.keysym.sym == SDLK_m && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        services_.audio->setMuted(!services_.audio->isMuted());
        muteMark_.show(services_.audio->isMuted());
    }
}

// A new size is not passed on: the game keeps the frame it laid itself out
// for, and each frame and pointer event fits it to the size the surface
// really has. The picture on it is gone meanwhile.
void SdlEvents::handleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            surface_.refreshPixelSize();
            frames_.notePictureLost();
            return;
        default:
            break;
    }
    if (!rules_.windowLifecycle) return;
    switch (window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            frames_.notePictureLost();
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

void SdlEvents::goToBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    secondFinger_.reset();
    pinch_.end();
    touchFinger_.reset();
    finger_.cancel();
    sendEnterBackground(app_, *services_.audio);
}

bool SdlEvents::comeBack() {
    if (!inBackground_) return false;
    inBackground_ = false;
    sendEnterForeground(app_, *services_.audio);
    return true;
}

}  // namespace engine
