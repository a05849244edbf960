#pragma once
// The window's picture kept offscreen: a framebuffer with a texture of the
// window's drawable size that frames are drawn into, only where they changed,
// and that is copied whole onto the window's buffer for each frame presented.
// For windows whose buffers are swapped away and keep nothing from frame to
// frame: where EGL can keep the back buffer's pixels over a swap
// (EGL_BUFFER_PRESERVED), frames are redrawn in the window's buffer itself.

#include "engine/core/types.h"

namespace engine {

class KeptFrame {
public:
    KeptFrame() = default;
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    /// Makes the kept picture `pixels` large. A new size gives a new, empty
    /// picture: returns true then (the next frame must be drawn whole).
    /// isUsable() then says whether the context could hold one of that size
    /// (a minimised window has none; a screen wider than the largest texture).
    bool fit(Size pixels);
    bool isUsable() const { return usable_; }

    unsigned getFramebuffer() const { return fbo_; }
    unsigned getTexture() const { return texture_; }

private:
    void release();

    Size size_;
    unsigned fbo_ = 0, texture_ = 0;
    bool tried_ = false;  // a picture of size_ was made, or found impossible
    bool usable_ = false;
};

}  // namespace engine
