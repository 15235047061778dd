#pragma once
// A linked GLSL 330 program made from a vertex and a fragment source. Attribute locations are
// given up front, so vertex layouts never depend on what the linker picks.

#include "engine/desktop/Gl.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Engine::Desktop {

class ShaderProgram {
public:
    using Attribute = std::pair<GLuint, const char*>;

    ShaderProgram(const Gl& gl) : m_gl(gl) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// False, with the compiler's or linker's message in `error`, when the sources are bad.
    bool Build(const char* vertexSource, const char* fragmentSource,
               std::initializer_list<Attribute> attributes, std::string& error);
    GLuint id() const { return m_program; }
    GLint Uniform(const char* name) const { return m_gl.GetUniformLocation(m_program, name); }

private:
    GLuint Compile(GLenum type, const char* source, std::string& error);

    const Gl& m_gl;
    GLuint m_program = 0;
};

} // namespace Engine::Desktop
