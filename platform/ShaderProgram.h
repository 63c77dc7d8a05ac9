#pragma once

namespace platform {

// A linked GLSL ES 3.00 program. Attribute locations come from the sources' layout
// qualifiers; look uniforms up once and keep their locations.
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    int Uniform(const char* name) const;  // -1 when the program has no such (active) uniform
    unsigned Id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace platform
