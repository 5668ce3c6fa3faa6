/*
 * Compiles and links a vertex and a fragment shader into a program object and passes values to its
 * uniforms. Build either returns a complete program or logs the failure, frees what it had created
 * and returns null. The setters are static and write to whichever program is current, so Use must
 * come before them.
 */
#include "engine/render/gl/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/log/log.h"

namespace Engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length is 0 when there is no log; the minimum of 1 keeps the buffer from being empty.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

// Returns 0 on failure, which GL does not use as the name of a created shader.
GLuint Compile(std::string_view name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("[GlRenderer] The {} {} shader does not compile: {}", name,
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", ShaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, const char* vertexSource,
                                            const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // The fragment shader is skipped once the vertex shader has failed, so a single error is
    // logged.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are merely marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error("[GlRenderer] The {} program does not link: {}", name, text);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

void GlProgram::Set(int location, const Matrix4x4& m) {
    float values[16];
    // GL_FALSE makes GL read the values column by column, so m[i] has to run down the first column
    // before the second.
    for (int i = 0; i < 16; ++i) values[i] = m[i];
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

void GlProgram::Set3x3(int location, const Matrix4x4& m) {
    // The same column order, written out: m(1, 0), the second row of the first column, comes
    // second.
    const float values[9] = {m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1), m(2, 1), m(0, 2), m(1, 2), m(2, 2)};
    glUniformMatrix3fv(location, 1, GL_FALSE, values);
}

void GlProgram::Set(int location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void GlProgram::Set(int location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

void GlProgram::Set(int location, int value) {
    glUniform1i(location, value);
}

void GlProgram::Set(int location, float value) {
    glUniform1f(location, value);
}

}  // namespace Engine
