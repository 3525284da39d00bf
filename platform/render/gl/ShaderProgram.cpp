/*
 * Compiles a vertex and a fragment body into a linked program and looks up its uniforms. Build
 * gives both stages the same defines and the header for the current context. It stores the program
 * only once linking has succeeded, so valid() stays false after a failed first build.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/GLContextState.h"
#include "platform/render/gl/ShaderSources.h"

namespace eng::gl {
namespace {

GLuint CompileStage(const std::string& name, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one byte, zero-filled, so that log.data() is a proper empty string when the
        // driver has no message.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && GLContextState::Alive(generation_)) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                          const std::string& defines) {
    const bool gles = GLContextState::IsGLES();
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, ShaderSources::Compose(vertexBody, gles, defines));
    GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, ShaderSources::Compose(fragmentBody, gles, defines));
    // Both stages have been compiled by now, so errors in both reach the console in one go.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::Error("Shader '" + name + "' does not link: " + log.data());
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    generation_ = GLContextState::Generation();
    return true;
}

// Also -1 for a uniform the linker dropped as unused. GL ignores uploads to location -1, so
// callers need not check for it.
int ShaderProgram::Location(const char* uniform) const { return program_ ? glGetUniformLocation(program_, uniform) : -1; }
void ShaderProgram::Use() const { glUseProgram(program_); }

}  // namespace eng::gl
