/*
 * Turns a window size into two stretch factors and multiplies design coordinates by them.
 */
#include "app/layout.h"

#include "engine/core/engine.h"

Layout Layout::forWindow(engine::Size window) {
    Layout l;
    l.W = window.width;
    l.H = window.height;
    // A window taller than wide is measured against 768 × 1024; a square one divides both sides by
    // 1024.
    l.sx = l.W < l.H ? l.W / 768.0f : l.W / 1024.0f;
    l.sy = l.W > l.H ? l.H / 768.0f : l.H / 1024.0f;
    return l;
}

Layout Layout::current() {
    return forWindow(engine::Engine::current().getWinSize());
}

float Layout::x(double designX) const {
    return static_cast<float>(static_cast<double>(sx) * designX);
}
float Layout::y(double designY) const {
    return static_cast<float>(static_cast<double>(sy) * designY);
}
engine::Vec2 Layout::place(double px, double py) const {
    return {x(px), y(py)};
}
