/*
 * Leaves out GL calls whose value is already known to be held. Each state setter packs its
 * arguments into one comparable value and gives it to set() with two callables, one that reads the
 * value back from GL and one that applies it. set() compares against the member's optional, and
 * applies and records the value when that is empty or different. learn() fills the optionals
 * through the same reading helpers that checking uses, so both compare values in the same form.
 * Order matters for attributes: setAttributePointer takes its buffer from the last
 * bindArrayBuffer.
 */
#include "gl_state.h"

#include <initializer_list>
#include <stdexcept>

namespace engine {

namespace {

GLuint integerOf(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return GLuint(value);
}

PixelRect rectOf(GLenum name) {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(name, box);
    return {box[0], box[1], box[2], box[3]};
}

// The position here is the slot in enabled_, so GL_DEPTH_TEST is slot 2. The length must match
// GlState::kCapabilities, which bounds the loops over this array. Inside the members that constant
// hides this name, hence the engine:: prefix there.
constexpr GLenum kCapabilities[] = {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_CULL_FACE};

// What GL holds now, piece by piece.
std::array<GLenum, 2> blendFuncHeld() {
    // The RGB pair is enough because glBlendFunc gives colour and alpha the same factors.
    return {integerOf(GL_BLEND_SRC_RGB), integerOf(GL_BLEND_DST_RGB)};
}

bool attributeOnHeld(GLuint index) {
    GLint on = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
    return on != 0;
}

AttributeLayout attributeHeld(GLuint index) {
    GLint size = 0, type = 0, normalized = 0, stride = 0, buffer = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    return {size,   GLenum(type),   normalized != 0,
            stride, GLuint(buffer), reinterpret_cast<std::uintptr_t>(pointer)};
}

std::array<float, 4> clearColorHeld() {
    std::array<float, 4> held{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, held.data());
    return held;
}

std::array<bool, 4> colorMaskHeld() {
    GLboolean held[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, held);
    return {held[0] != 0, held[1] != 0, held[2] != 0, held[3] != 0};
}

}  // namespace

// `read` asks GL for the value (checking only); `apply` sets it.
template <class T, class Read, class Apply>
void GlState::set(std::optional<T>& known, const T& wanted, Read read, Apply apply) {
    // An empty optional never counts as cached, so the first call after forget() reaches GL even
    // if the value happens to match.
    const bool cached = known && *known == wanted;
    if (checking_) {
        // Read before apply(), while GL still holds the old state. With 3 known, 3 wanted and 5
        // held, stale goes up; with nothing known and 3 both wanted and held, redundant does.
        // Checking changes only these counts: a stale value still returns below without a call.
        const bool held = read() == wanted;
        if (cached && !held) ++counts_.stale;
        if (!cached && held) ++counts_.redundant;
    }
    if (cached) return;
    apply();
    known = wanted;
    ++counts_.calls;
}

std::size_t GlState::slotOf(GLenum capability) {
    for (std::size_t i = 0; i < kCapabilities; ++i)
        if (engine::kCapabilities[i] == capability) return i;
    // Thrown while setEnabled is still working out its arguments, so an unlisted capability
    // changes neither GL nor the cache.
    throw std::logic_error("GlState: a capability it does not keep");
}

void GlState::useProgram(GLuint program) {
    set(
        program_, program, [] { return integerOf(GL_CURRENT_PROGRAM); }, [&] { glUseProgram(program); });
}

void GlState::bindFramebuffer(GLuint fbo) {
    set(
        framebuffer_, fbo, [] { return integerOf(GL_FRAMEBUFFER_BINDING); },
        [&] { glBindFramebuffer(GL_FRAMEBUFFER, fbo); });
}

void GlState::setViewport(const PixelRect& r) {
    set(
        viewport_, r, [] { return rectOf(GL_VIEWPORT); },
        [&] { glViewport(r.x, r.y, GLsizei(r.width), GLsizei(r.height)); });
}

void GlState::setScissorBox(const PixelRect& r) {
    set(
        scissorBox_, r, [] { return rectOf(GL_SCISSOR_BOX); },
        [&] { glScissor(r.x, r.y, GLsizei(r.width), GLsizei(r.height)); });
}

void GlState::setEnabled(GLenum capability, bool on) {
    set(
        enabled_[slotOf(capability)], on, [&] { return glIsEnabled(capability) == GL_TRUE; },
        [&] { on ? glEnable(capability) : glDisable(capability); });
}

void GlState::setBlendFunc(GLenum source, GLenum destination) {
    const std::array<GLenum, 2> wanted = {source, destination};
    set(blendFunc_, wanted, blendFuncHeld, [&] { glBlendFunc(source, destination); });
}

void GlState::setActiveTexture(GLenum unit) {
    set(
        activeTexture_, unit, [] { return GLenum(integerOf(GL_ACTIVE_TEXTURE)); },
        [&] { glActiveTexture(unit); });
}

void GlState::bindTexture(GLuint texture) {
    set(
        texture_, texture, [] { return integerOf(GL_TEXTURE_BINDING_2D); },
        [&] { glBindTexture(GL_TEXTURE_2D, texture); });
}

void GlState::bindArrayBuffer(GLuint buffer) {
    set(
        arrayBuffer_, buffer, [] { return integerOf(GL_ARRAY_BUFFER_BINDING); },
        [&] { glBindBuffer(GL_ARRAY_BUFFER, buffer); });
}

void GlState::bindElementBuffer(GLuint buffer) {
    set(
        elementBuffer_, buffer, [] { return integerOf(GL_ELEMENT_ARRAY_BUFFER_BINDING); },
        [&] { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer); });
}

// at() throws std::out_of_range for an index of kAttributes (3) or more, before GL is called.
// Attributes are only ever switched on here; there is no matching way to switch one off.
void GlState::enableAttribute(GLuint index) {
    set(
        attributeOn_.at(index), true, [&] { return attributeOnHeld(index); },
        [&] { glEnableVertexAttribArray(index); });
}

void GlState::setAttributePointer(GLuint index, const AttributeLayout& layout) {
    // GL ties a pointer to the array buffer bound at the time of the call, so that buffer is part
    // of what is compared and the caller's own buffer field is ignored. The same layout set with
    // buffer 7 and then with buffer 9 therefore calls GL twice. Bind through bindArrayBuffer
    // first: an unknown binding is recorded as 0.
    const AttributeLayout wanted = [&] {
        AttributeLayout l = layout;
        l.buffer = arrayBuffer_.value_or(0);
        return l;
    }();
    set(
        attributes_.at(index), wanted, [&] { return attributeHeld(index); },
        [&] {
            glVertexAttribPointer(index, layout.size, layout.type, layout.normalized ? GL_TRUE : GL_FALSE,
                                  layout.stride, reinterpret_cast<const void*>(layout.offset));
        });
}

void GlState::setClearColor(const Color4F& c) {
    const std::array<float, 4> wanted = {c.r, c.g, c.b, c.a};
    set(clearColor_, wanted, clearColorHeld, [&] { glClearColor(c.r, c.g, c.b, c.a); });
}

void GlState::setColorMask(bool r, bool g, bool b, bool a) {
    const std::array<bool, 4> wanted = {r, g, b, a};
    set(colorMask_, wanted, colorMaskHeld, [&] { glColorMask(r, g, b, a); });
}

// One slot holds the location together with its value, so setting location 2 after location 1
// replaces the entry, and going back to 1 calls GL again.
void GlState::setUniform4f(GLint location, const std::array<float, 4>& value) {
    const std::pair<GLint, std::array<float, 4>> wanted = {location, value};
    set(
        uniform_, wanted,
        [&] {
            std::array<float, 4> held{};
            glGetUniformfv(integerOf(GL_CURRENT_PROGRAM), location, held.data());
            return std::pair<GLint, std::array<float, 4>>{location, held};
        },
        [&] { glUniform4f(location, value[0], value[1], value[2], value[3]); });
}

// Every known value of the class, one by one: assigning a fresh GlState over
// this one makes GCC's sanitized builds see the empty optionals' payloads as
// read before they are set.
void GlState::forget() {
    // The counts and the checking flag are left alone, so totals carry on across a forget().
    for (std::optional<GLuint>* known : {&program_, &framebuffer_, &texture_, &arrayBuffer_, &elementBuffer_})
        known->reset();
    activeTexture_.reset();
    viewport_.reset();
    scissorBox_.reset();
    for (std::optional<bool>& on : enabled_) on.reset();
    blendFunc_.reset();
    for (std::optional<bool>& on : attributeOn_) on.reset();
    for (std::optional<AttributeLayout>& layout : attributes_) layout.reset();
    clearColor_.reset();
    colorMask_.reset();
    uniform_.reset();
}

// Only reads from GL, so it needs the context current. Values found here count as known, and a
// first setter that asks for the same one makes no call.
void GlState::learn() {
    program_ = integerOf(GL_CURRENT_PROGRAM);
    framebuffer_ = integerOf(GL_FRAMEBUFFER_BINDING);
    viewport_ = rectOf(GL_VIEWPORT);
    scissorBox_ = rectOf(GL_SCISSOR_BOX);
    for (std::size_t i = 0; i < kCapabilities; ++i)
        enabled_[i] = glIsEnabled(engine::kCapabilities[i]) == GL_TRUE;
    blendFunc_ = blendFuncHeld();
    activeTexture_ = GLenum(integerOf(GL_ACTIVE_TEXTURE));
    texture_ = integerOf(GL_TEXTURE_BINDING_2D);
    arrayBuffer_ = integerOf(GL_ARRAY_BUFFER_BINDING);
    elementBuffer_ = integerOf(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    for (GLuint i = 0; i < kAttributes; ++i) {
        attributeOn_[i] = attributeOnHeld(i);
        attributes_[i] = attributeHeld(i);
    }
    clearColor_ = clearColorHeld();
    colorMask_ = colorMaskHeld();
    uniform_.reset();  // a program's own, set before its first draw
}

}  // namespace engine
