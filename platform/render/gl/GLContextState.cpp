#include "platform/render/gl/GLContextState.h"

#include <epoxy/gl.h>

namespace eng::gl {
namespace {
uint64_t g_generation = 0;
bool g_alive = false;
bool g_gles = false;
float g_maxAniso = 1.0f;
}  // namespace

void GLContextState::Begin(bool gles) {
    ++g_generation;
    g_alive = true;
    g_gles = gles;
    g_maxAniso = 1.0f;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat v = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &v);
        g_maxAniso = v > 1.0f ? v : 1.0f;
    }
}

void GLContextState::End() { g_alive = false; }
bool GLContextState::Alive(uint64_t generation) { return g_alive && generation == g_generation; }
uint64_t GLContextState::Generation() { return g_generation; }
bool GLContextState::IsGLES() { return g_gles; }
float GLContextState::MaxAnisotropy() { return g_maxAniso; }

}  // namespace eng::gl
