#pragma once
// SDL's events as the engine's input and lifecycle, for every SDL frontend
// (the desktop's window, the browser's canvas). Each pointer position is
// mapped through the frame's fit on the surface (FrameFit), so a click lands
// where the picture shows it and a press on a black bar touches nothing.
//
// The left mouse button is the one finger (MouseFinger). Where touches come as
// SDL's finger events (the browser), the first finger down is that finger and
// a second makes the two a pinch (FingerPinch, the hunt's zoom); elsewhere SDL's
// mouse made of the touches is the finger. The wheel zooms about the pointer.
// Escape (on release) is the back key; F11 and Alt+Enter toggle fullscreen
// where the surface has it; M mutes and unmutes all sound (MuteMark). A new
// surface size only changes the fit: the game keeps the frame it laid itself
// out for.

#include <SDL.h>

#include <optional>

#include "engine/platform/application.h"
#include "finger_pinch.h"
#include "frame_runner.h"
#include "frontend_surface.h"
#include "mouse_finger.h"
#include "mute_mark.h"
#include "run_services.h"

namespace engine {

struct InputRules {
    /// Touches come as SDL's finger events (SDL makes no mouse of them, or
    /// the mouse it makes is passed over); else SDL's mouse made of them is
    /// the finger and its finger events are passed over.
    bool fingers = false;
    /// The wheel's fractional steps (a touchpad's smooth scroll); else whole notches.
    bool fractionalWheel = false;
    /// The window's own events say background and foreground (minimised or
    /// unfocused, restored or focused) and when its picture was uncovered;
    /// else the driver says (a page's visibility).
    bool windowLifecycle = false;
};

class SdlEvents {
public:
    /// Every argument must outlive the translation.
    SdlEvents(Application& app, RunServices& services, FrontendSurface& surface, FrameRunner& frames,
              const InputRules& rules);

    /// Handles every event queued.
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    /// Whether SDL asked to quit (the window closed).
    bool isQuitAsked() const { return quitAsked_; }

    /// The game goes to the background: the touch is called off, the app told,
    /// the sound paused. Nothing when it is there already.
    void goToBackground();
    /// Back to the foreground; false when the game was not in the background.
    bool comeBack();

private:
    bool isTheMouse(Uint32 which) const { return !rules_.fingers || which != SDL_TOUCH_MOUSEID; }
    FrameFit currentFit() const;
    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void turnWheel(const SDL_MouseWheelEvent& wheel);
    void handleFinger(Uint32 type, const SDL_TouchFingerEvent& finger);
    void pressFirstFinger(SDL_FingerID id, const FrameFit& fit, Vec2 at);
    void moveFinger(bool first, const FrameFit& fit, Vec2 at);
    void liftFinger(bool first, const FrameFit& fit, Vec2 at);
    float cssPixelsPerDesignUnit(const FrameFit& fit) const;
    void handleKeyDown(const SDL_KeyboardEvent& key);
    void handleWindowEvent(const SDL_WindowEvent& window);

    Application& app_;
    RunServices& services_;
    FrontendSurface& surface_;
    FrameRunner& frames_;
    const InputRules rules_;
    MouseFinger finger_{services_.engine};
    FingerPinch pinch_{services_.engine};
    MuteMark muteMark_{services_.engine};       // shown while M has muted the sound
    std::optional<SDL_FingerID> touchFinger_;   // the finger that is the touch, while it is down
    std::optional<SDL_FingerID> secondFinger_;  // the finger that makes it a pinch, while it is down
    Vec2 firstFingerAt_;                        // where the first finger is (surface pixels)
    bool inBackground_ = false;
    bool quitAsked_ = false;
};

}  // namespace engine
