/*
 * Compiles a vertex and a fragment shader from source, links them into one GL program, and looks
 * up its uniform and attribute locations. The constructor does all the building and throws with
 * the driver's log when compiling or linking fails, so a finished object holds a linked program.
 * The calls need a current GL context.
 */
#include "shader.h"

#include <GLES2/gl2.h>

#include <stdexcept>
#include <vector>

#include "gl_objects.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so a log length of 0 still yields a valid empty string.
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader compile failed: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL only flags attached shaders for deletion here and frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(program_, true);
        // A constructor that throws never runs the destructor, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error("shader link failed: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    gl::deleteObject(gl::ObjectKind::Program, program_);
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}
// Returns -1 when the linked program has no active uniform of that name.
int ShaderProgram::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}
int ShaderProgram::attribute(const char* name) const {
    return glGetAttribLocation(program_, name);
}

}  // namespace engine
