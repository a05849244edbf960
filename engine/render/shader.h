#pragma once
// A linked GLES 2 program (vertex + fragment shader); throws on compile or link errors.

#include <string>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    int uniform(const char* name) const;
    int attribute(const char* name) const;
    unsigned getName() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace engine
