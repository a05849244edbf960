#pragma once
// The renderer's view of the GL state it draws with: each setter calls GL only
// when the value asked for differs from the one it set last, so a frame sets
// nothing it had already set. It starts from what GL holds (learn); what it
// has not set since forget() it sets once.
//
// Anyone else who changes this state in the same context leaves it as they
// found it, or the renderer is told (Renderer::forgetGlState).
//
// Checking (for tests) asks GL, at every setter, what the state really is: a
// call that sets the value GL already had is redundant, and a call left out
// while GL held another value is stale (the cache was wrong).

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/types.h"
#include "renderer_probes.h"  // GlStateCounts

namespace engine {

/// One vertex attribute's layout in the bound array buffer.
struct AttributeLayout {
    GLint size = 0;
    GLenum type = 0;
    bool normalized = false;
    GLsizei stride = 0;
    GLuint buffer = 0;
    std::uintptr_t offset = 0;
    bool operator==(const AttributeLayout&) const = default;
};

class GlState {
public:
    void useProgram(GLuint program);
    void bindFramebuffer(GLuint fbo);
    void setViewport(const PixelRect& rect);
    void setScissorBox(const PixelRect& rect);
    void setEnabled(GLenum capability, bool on);
    void setBlendFunc(GLenum source, GLenum destination);
    void setActiveTexture(GLenum unit);
    void bindTexture(GLuint texture);
    void bindArrayBuffer(GLuint buffer);
    void bindElementBuffer(GLuint buffer);
    void enableAttribute(GLuint index);
    /// The layout is of the array buffer bound now.
    void setAttributePointer(GLuint index, const AttributeLayout& layout);
    void setClearColor(const Color4F& colour);
    void setColorMask(bool r, bool g, bool b, bool a);
    /// A vec4 uniform of the program in use.
    void setUniform4f(GLint location, const std::array<float, 4>& value);

    /// Reads every value from GL (once, when the renderer starts).
    void learn();
    /// Forgets every value: the next setter of each calls GL.
    void forget();
    void setChecking(bool on) { checking_ = on; }
    const GlStateCounts& getCounts() const { return counts_; }

private:
    template <class T, class Read, class Apply>
    void set(std::optional<T>& known, const T& wanted, Read read, Apply apply);

    static constexpr std::size_t kAttributes = 3;
    static constexpr std::size_t kCapabilities = 4;  // blend, scissor, depth, cull
    static std::size_t slotOf(GLenum capability);

    // What GL is known to hold (forget() empties every one of these).
    std::optional<GLuint> program_, framebuffer_, texture_, arrayBuffer_, elementBuffer_;
    std::optional<GLenum> activeTexture_;
    std::optional<PixelRect> viewport_, scissorBox_;
    std::array<std::optional<bool>, kCapabilities> enabled_;
    std::optional<std::array<GLenum, 2>> blendFunc_;
    std::array<std::optional<bool>, kAttributes> attributeOn_;
    std::array<std::optional<AttributeLayout>, kAttributes> attributes_;
    std::optional<std::array<float, 4>> clearColor_;
    std::optional<std::array<bool, 4>> colorMask_;
    std::optional<std::pair<GLint, std::array<float, 4>>> uniform_;  // the one vec4 the renderer sets
    bool checking_ = false;
    GlStateCounts counts_;
};

}  // namespace engine
