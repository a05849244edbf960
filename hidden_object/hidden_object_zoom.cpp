// Looking closer at the hunt's picture: two fingers (or the mouse wheel) zoom
// it from 1× to 2.5× about where they are, one finger (or the mouse) drags it
// while zoomed, and a hint whose object is out of view brings the view to it.
// The panel, the counter, the hint button, the top bar and the pop-ups stay
// as they are. A new scene, so each sub-level, starts at 1×.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/state_writer.h"
#include "hidden_object/hidden_object.h"

namespace {

constexpr float kTapSlop = 10.0f;     // a press that moves less is a tap
constexpr float kWheelNotch = 1.25f;  // the zoom of one notch of the wheel
constexpr float kPanelTop = 160.0f;   // the panel's height, over which the view's area starts

}  // namespace

void Hidden_Object::listenForGestures() {
    auto listener = engine::GestureListener::create();
    listener->onPinch = [this](const engine::PinchStep& step) { return onPinch(step); };
    listener->onWheel = [this](const engine::WheelStep& step) { return onWheel(step); };
    engine::Engine::current().getEventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

// Not while a pop-up stands over the picture.
bool Hidden_Object::canZoom() const {
    return !Hint_Popup_Layer->isOpen() && !Complete_Layer->isOpen();
}

bool Hidden_Object::onPinch(const engine::PinchStep& step) {
    if (!canZoom()) return true;
    const engine::Vec2 centre = convertToNodeSpace(step.centre);
    const engine::Vec2 from =
        convertToNodeSpace({step.centre.x - step.shift.x, step.centre.y - step.shift.y});
    zoomPicture(centre, step.scale, {centre.x - from.x, centre.y - from.y});
    return true;
}

bool Hidden_Object::onWheel(const engine::WheelStep& step) {
    if (!canZoom()) return true;
    zoomPicture(convertToNodeSpace(step.location), std::pow(kWheelNotch, step.steps), {});
    return true;
}

// A press under way that the zoom ended (back at 1×) counts as a tap no more.
void Hidden_Object::zoomPicture(engine::Vec2 centre, float factor, engine::Vec2 shift) {
    view.zoomAbout(centre, factor, shift);
    if (!view.isZoomed()) press = {};
    showView();
}

void Hidden_Object::showView() {
    picture->setScale(view.zoom());
    picture->setPosition(view.offset());
}

bool Hidden_Object::isOnPanel(engine::Vec2 point) const {
    return Panel_Sprite->getBoundingBox().containsPoint(point) ||
           Hint_Btn->getBoundingBox().containsPoint(point);
}

// At 1× a press of the mouse (or the harness) counts at once, as it always
// has. A finger's waits for its release even at 1×: it may be the first of
// two that pinch, and then it finds nothing.
bool Hidden_Object::startPictureDrag() {
    press = {};
    const bool mayDrag = view.isZoomed() || touch_source == engine::TouchSource::Finger;
    if (!mayDrag || isOnPanel(touch_point)) return false;
    press = {.down = true, .dragging = false, .at = touch_point, .last = touch_point};
    return true;
}

void Hidden_Object::dragPicture() {
    if (!press.down) return;
    const float moved = std::hypot(touch_point.x - press.at.x, touch_point.y - press.at.y);
    if (!press.dragging && moved < kTapSlop) return;
    press.dragging = true;
    view.pan({touch_point.x - press.last.x, touch_point.y - press.last.y});
    press.last = touch_point;
    showView();
}

// True for a press on the zoomed picture that stayed a tap: it counts where
// it was pressed, touch_point is set there.
bool Hidden_Object::endPictureDrag() {
    const PicturePress ended = press;
    press = {};
    if (!ended.down || ended.dragging) return false;
    touch_point = ended.at;
    return true;
}

// The window above the panel.
engine::Rect Hidden_Object::visibleArea() const {
    const float bottom = layout.y(kPanelTop);
    return {0.0f, bottom, layout.W, layout.H - bottom};
}

void Hidden_Object::bringObjectToView(const engine::Sprite* object) {
    if (!view.isZoomed() || view.shows(object->getBoundingBox(), visibleArea())) return;
    view.bringToView(object->getPosition(), visibleArea());
    showView();
}

// Only while zoomed: the zoom, and the picture's point at the window's centre.
void Hidden_Object::reportZoom(engine::StateWriter& out) const {
    if (!view.isZoomed()) return;
    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "%.2f ", view.zoom());
    out.field("zoom", zoom + engine::StateWriter::formatPosition(view.toPicture(layout.centre())));
}
