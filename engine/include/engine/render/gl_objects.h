#pragma once
// Small GL helpers shared by the renderer, render targets and the platform's
// GL contexts.

namespace engine::gl {

/// Creates a depth24/stencil8 renderbuffer (depth16 where the packed format is
/// missing), attaches it to the bound framebuffer and returns its name.
unsigned attachDepthStencil(int width, int height);

/// The framebuffer bound now.
unsigned boundFramebuffer();

/// Creates an RGBA8 texture of `width` × `height` with linear filtering and
/// clamped edges (the pictures are not powers of two: GLES 2 then allows only
/// clamping and no mipmaps), filled from `rgba` (rows as uploaded; null leaves
/// it undefined), and leaves it bound. Returns its name.
unsigned createTexture(int width, int height, const void* rgba);

}  // namespace engine::gl
