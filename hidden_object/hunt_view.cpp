#include "hidden_object/hunt_view.h"

#include <algorithm>

namespace {

// A zoom this close to 1× is 1×: a pinch out and back in ends where it began.
constexpr float kSnap = 1e-3f;

}  // namespace

void HuntView::zoomAbout(engine::Vec2 centre, float factor, engine::Vec2 shift) {
    const engine::Vec2 under = toPicture(centre);
    zoom_ = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    if (zoom_ < kMinZoom + kSnap) zoom_ = kMinZoom;
    offset_ = {centre.x - under.x * zoom_ + shift.x, centre.y - under.y * zoom_ + shift.y};
    keepInsidePicture();
}

void HuntView::pan(engine::Vec2 shift) {
    offset_ = {offset_.x + shift.x, offset_.y + shift.y};
    keepInsidePicture();
}

bool HuntView::shows(const engine::Rect& box, const engine::Rect& area) const {
    const engine::Vec2 low = toWindow(box.origin), high = toWindow({box.getMaxX(), box.getMaxY()});
    return low.x >= area.getMinX() && low.y >= area.getMinY() && high.x <= area.getMaxX() &&
           high.y <= area.getMaxY();
}

void HuntView::bringToView(engine::Vec2 p, const engine::Rect& area) {
    const engine::Vec2 middle{area.origin.x + area.size.width * 0.5f,
                              area.origin.y + area.size.height * 0.5f};
    offset_ = {middle.x - p.x * zoom_, middle.y - p.y * zoom_};
    keepInsidePicture();
}

engine::Vec2 HuntView::toPicture(engine::Vec2 windowPoint) const {
    return {(windowPoint.x - offset_.x) / zoom_, (windowPoint.y - offset_.y) / zoom_};
}

engine::Vec2 HuntView::toWindow(engine::Vec2 picturePoint) const {
    return {offset_.x + picturePoint.x * zoom_, offset_.y + picturePoint.y * zoom_};
}

// The picture spans the window at 1×, so at zoom z its origin may stand
// from (1 − z) times the window's size up to the window's own origin.
void HuntView::keepInsidePicture() {
    offset_.x = std::clamp(offset_.x, window_.width * (1 - zoom_), 0.0f);
    offset_.y = std::clamp(offset_.y, window_.height * (1 - zoom_), 0.0f);
}
