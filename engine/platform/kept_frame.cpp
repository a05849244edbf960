/*
 * Holds one offscreen picture and remakes it when fit() is asked for another size: the old
 * framebuffer and texture go first, then a new pair is made and GL is asked whether it can be
 * drawn into.
 */
#include "kept_frame.h"

#include <GLES2/gl2.h>

#include "gl_objects.h"

namespace engine {

KeptFrame::~KeptFrame() {
    release();
}

void KeptFrame::release() {
    gl::deleteObject(gl::ObjectKind::Framebuffer, fbo_);
    gl::deleteObject(gl::ObjectKind::Texture, texture_);
    fbo_ = texture_ = 0;
}

bool KeptFrame::fit(Size pixels) {
    if (pixels == size_ && tried_) return false;
    release();
    size_ = pixels;
    tried_ = true;
    const int w = int(pixels.width), h = int(pixels.height);
    usable_ = w > 0 && h > 0 && w <= gl::maxTextureSide() && h <= gl::maxTextureSide();
    if (!usable_) return true;
    // The binding found here is put back at the end, so the caller goes on drawing where it was.
    const unsigned previous = gl::boundFramebuffer();
    texture_ = gl::createTexture(w, h, nullptr);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    usable_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    return true;
}

}  // namespace engine
