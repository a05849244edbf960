#pragma once
// Small GL helpers shared by the renderer, render targets and the platform's
// GL contexts.

#include <cstdint>

namespace engine::gl {

/// Creates a depth24/stencil8 renderbuffer (depth16 where the packed format is
/// missing), attaches it to the bound framebuffer and returns its name.
unsigned attachDepthStencil(int width, int height);

/// The widest and tallest texture the current context can hold
/// (GL_MAX_TEXTURE_SIZE; GLES 2's least, 64, should the query fail).
int maxTextureSide();

/// The platform's GL contexts say when they begin and when they end, so that
/// an object freed after its context has gone (a static's destructor at exit,
/// say) is seen and kept away from GL, where a call with no context is undefined.
void noteContextMade();
void noteContextGone();
/// Whether some context made by the platform lives now.
bool hasLiveContext();

enum class ObjectKind { Texture, Framebuffer, Renderbuffer, Buffer, Program };
/// Frees a GL object: through GL while a context lives, else only counted.
void deleteObject(ObjectKind kind, unsigned name);
/// How many objects were freed with no context alive, since the process began
/// (0 in a game that frees everything while its context lives).
int countDeletionsWithoutContext();
/// How many textures createTexture made, since the process began.
int countTexturesCreated();

/// The framebuffer bound now.
unsigned boundFramebuffer();

/// A number that changes whenever the pixels of texture `name` may have: a new
/// texture (GL reuses the names of deleted ones), or one drawn into. Frames
/// that sample the same names at the same versions show the same pictures.
std::uint64_t textureVersion(unsigned name);
/// Texture `name` is being drawn into (a render target): its pictures change.
void noteTextureDrawnInto(unsigned name);

/// Creates an RGBA8 texture of `width` × `height` with linear filtering and
/// clamped edges (the pictures are not powers of two: GLES 2 then allows only
/// clamping and no mipmaps), filled from `rgba` (rows as uploaded; null leaves
/// it undefined), and leaves the binding it found. Returns its name.
unsigned createTexture(int width, int height, const void* rgba);

}  // namespace engine::gl
