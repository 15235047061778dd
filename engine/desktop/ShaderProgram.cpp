/*
 * Compiles two shader sources, links them into one program and releases what was created when a
 * step fails. Build runs Compile once per stage and stores the program in m_program, which stays 0
 * until then and which the destructor deletes. The OpenGL context must be current for Build and
 * for the destructor.
 */
#include "engine/desktop/ShaderProgram.h"

namespace Engine::Desktop {

ShaderProgram::~ShaderProgram() {
    if (m_program)
        m_gl.DeleteProgram(m_program);
}

// Returns 0 on failure, which OpenGL never uses as a shader name, so callers can test the result
// directly. On success the caller owns the shader.
GLuint ShaderProgram::Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = m_gl.CreateShader(type);
    m_gl.ShaderSource(shader, 1, &source, nullptr);
    m_gl.CompileShader(shader);
    GLint ok = 0;
    m_gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer driver message is cut to fit, with its terminating zero.
        char log[1024] = {};
        m_gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        m_gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::initializer_list<Attribute> attributes, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    // The vertex shader has no other owner yet, so it must be released here.
    if (!fs) {
        m_gl.DeleteShader(vs);
        return false;
    }
    m_program = m_gl.CreateProgram();
    m_gl.AttachShader(m_program, vs);
    m_gl.AttachShader(m_program, fs);
    // Bindings take effect only at the next link, so they must come before LinkProgram.
    for (const Attribute& a : attributes)
        m_gl.BindAttribLocation(m_program, a.first, a.second);
    m_gl.LinkProgram(m_program);
    // Attached shaders are only marked for deletion and go away with the program, so this serves
    // both link outcomes.
    m_gl.DeleteShader(vs);
    m_gl.DeleteShader(fs);
    GLint ok = 0;
    m_gl.GetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        m_gl.GetProgramInfoLog(m_program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        m_gl.DeleteProgram(m_program);
        // Back to 0, so the destructor does not delete the program again.
        m_program = 0;
        return false;
    }
    return true;
}

} // namespace Engine::Desktop
