#include "gl_objects.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <atomic>
#include <cstring>
#include <unordered_map>

namespace engine::gl {

namespace {

// Process-wide, as a context is: it is current on a thread, not held by an object.
std::atomic<int> liveContexts = 0;
std::atomic<int> deletionsWithoutContext = 0;
std::atomic<int> texturesCreated = 0;

// GL objects live on the main thread only, as the renderer does.
struct TextureVersions {
    std::unordered_map<unsigned, std::uint64_t> byName;
    // Never goes back, not even when a name is erased, so a reused name cannot repeat an old
    // version: texture 5 at version 1, deleted and made again, gets 2 or more. The first number
    // given is 1, which leaves 0 to mean that no version is recorded.
    std::uint64_t last = 0;
    void renew(unsigned name) { byName[name] = ++last; }
};
TextureVersions& textureVersions() {
    static TextureVersions versions;
    return versions;
}

bool hasPackedDepthStencil() {
    const char* exts = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return exts && std::strstr(exts, "GL_OES_packed_depth_stencil") != nullptr;
}
}  // namespace

// Needs the target framebuffer bound beforehand, and leaves the new renderbuffer bound. The caller
// owns the returned name. Without the packed format nothing is attached for stencil.
unsigned attachDepthStencil(int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (hasPackedDepthStencil()) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    return rb;
}

// The binding it found is put back: the renderer keeps what it bound last.
unsigned createTexture(int width, int height, const void* rgba) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    textureVersions().renew(name);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    ++texturesCreated;
    return name;
}

std::uint64_t textureVersion(unsigned name) {
    const auto& versions = textureVersions().byName;
    const auto found = versions.find(name);
    return found == versions.end() ? 0 : found->second;
}

void noteTextureDrawnInto(unsigned name) {
    textureVersions().renew(name);
}

void noteContextMade() {
    ++liveContexts;
}

void noteContextGone() {
    --liveContexts;
}

bool hasLiveContext() {
    return liveContexts > 0;
}

void deleteObject(ObjectKind kind, unsigned name) {
    // GL uses 0 for no object, so an empty handle is neither freed nor counted as a late deletion.
    if (name == 0) return;
    if (!hasLiveContext()) {
        ++deletionsWithoutContext;
        return;
    }
    const GLuint names[1] = {name};
    switch (kind) {
        case ObjectKind::Texture:
            textureVersions().byName.erase(name);
            glDeleteTextures(1, names);
            break;
        case ObjectKind::Framebuffer:
            glDeleteFramebuffers(1, names);
            break;
        case ObjectKind::Renderbuffer:
            glDeleteRenderbuffers(1, names);
            break;
        case ObjectKind::Buffer:
            glDeleteBuffers(1, names);
            break;
        case ObjectKind::Program:
            glDeleteProgram(name);
            break;
    }
}

int countDeletionsWithoutContext() {
    return deletionsWithoutContext;
}

int countTexturesCreated() {
    return texturesCreated;
}

int maxTextureSide() {
    // Stays 0 if GL writes nothing, which selects the fallback below.
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? side : 64;
}

unsigned boundFramebuffer() {
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    return static_cast<unsigned>(fbo);
}

}  // namespace engine::gl
