#pragma once
// A push button: normal and pressed pictures, a zoom while pressed, and a
// call-back for the phases began / moved / ended / cancelled. It registers a
// swallowing touch listener with scene-graph priority and claims touches that
// begin inside its box while it and all its ancestors are visible (a button
// under a layer at scale 0 has an empty box and cannot be hit). A touch that
// ends outside the button reports cancelled.
//
// Content size = the normal picture's size, anchor (0.5, 0.5). While held, the
// pressed picture (if any) replaces the normal one; without one, the normal
// picture grows by the zoom scale.
//
// A finger's touch (not the mouse's, nor the harness's) that lands beside a
// button smaller than a finger's smallest target, within that size about its
// centre, reaches it when no other button is nearer (see events.h).

#include <functional>
#include <string>

#include "engine/core/events.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ButtonPhase { Began, Moved, Ended, Cancelled };

class Button : public Node {
public:
    using Callback = std::function<void(Ref* sender, ButtonPhase phase)>;
    /// `pressed` may be empty: the normal picture is shown while pressed.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "");
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    /// Extra scale while pressed (0.1 = grow by 10 %); 0 turns the zoom off.
    void setZoomScale(float z) { zoom_ = z; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    /// The pictures (children of the button); `getPressedSprite` is null without one.
    Sprite* getNormalSprite() const { return normal_; }
    Sprite* getPressedSprite() const { return pressed_; }
    void onEnter() override;
    void onExit() override;

protected:
    Button();
    bool canBeHit() const;
    bool hit(Vec2 world) const;
    TouchTarget touchTarget() const;
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void onTouchCancelled();
    void report(ButtonPhase phase);
    void setHighlighted(bool on);
    Callback callback_;
    Sprite* normal_ = nullptr;  // child nodes owned by this button
    Sprite* pressed_ = nullptr;
    RefPtr<TouchListener> listener_;
    float zoom_ = 0.1f;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool aimed_ = false;  // the touch under way was aimed here by a finger beside the button
};

}  // namespace engine
