#pragma once
// Small GL helpers shared by the renderer, render targets and the headless context.

namespace engine::gl {

/// Creates a depth24/stencil8 renderbuffer (depth16 where the packed format is
/// missing), attaches it to the bound framebuffer and returns its name.
unsigned attachDepthStencil(int width, int height);

/// The framebuffer bound now.
unsigned boundFramebuffer();

}  // namespace engine::gl
