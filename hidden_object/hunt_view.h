#pragma once
// How the hunt's picture is seen: zoomed from 1× to 2.5× and moved, the
// window always wholly inside the picture (which is the window's size at 1×).
// Points are in the scene layer's space; the picture's own points are the
// same at 1× with no move.

#include "engine/core/types.h"

class HuntView {
public:
    static constexpr float kMinZoom = 1.0f;
    static constexpr float kMaxZoom = 2.5f;

    void setWindow(engine::Size window) { window_ = window; }

    float zoom() const { return zoom_; }
    bool isZoomed() const { return zoom_ > kMinZoom; }
    /// Where the picture's origin stands in the window.
    engine::Vec2 offset() const { return offset_; }

    /// Zooms by `factor` about `centre`, whose picture point stays under it,
    /// then moves the picture by `shift`; both as far as the limits allow.
    void zoomAbout(engine::Vec2 centre, float factor, engine::Vec2 shift = {});
    /// Moves the picture by `shift` as far as its edges allow.
    void pan(engine::Vec2 shift);
    /// Whether the picture's box `box` shows whole in the window's `area`.
    bool shows(const engine::Rect& box, const engine::Rect& area) const;
    /// Moves the view so that the picture's point `p` stands as near the
    /// middle of the window's `area` as the edges allow.
    void bringToView(engine::Vec2 p, const engine::Rect& area);

    engine::Vec2 toPicture(engine::Vec2 windowPoint) const;
    engine::Vec2 toWindow(engine::Vec2 picturePoint) const;

private:
    void keepInsidePicture();

    engine::Size window_{1024, 768};
    float zoom_ = kMinZoom;
    engine::Vec2 offset_{0, 0};
};
