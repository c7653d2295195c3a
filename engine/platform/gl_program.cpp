/*
 * Builds a GL program from two GLSL strings: link_program passes each through compile, links the
 * results and gives the caller a program name that the caller must delete. A failure in either
 * step goes to fail() with the driver's log. A GL context must be current.
 */
#include "engine/platform/gl_program.hpp"

#include <vector>

#include "engine/core/fail.hpp"

namespace engine::platform {
namespace {

GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
    // GLSL wants #version ahead of everything else, so it is put on here and the sources must not
    // bring their own.
    const std::string full = "#version 330 core\n" + source;
    const GLuint shader = glCreateShader(kind);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than reported keeps the text terminated even when the driver gives a
        // length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        fail("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " +
             log.data());
    }
    return shader;
}

}  // namespace

GLuint link_program(const std::string& vertex_source, const std::string& fragment_source, const std::string& name) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, name);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(program, length, nullptr, log.data());
        fail("shader " + name + " does not link: " + log.data());
    }
    return program;
}

}  // namespace engine::platform
