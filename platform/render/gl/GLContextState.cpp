/*
 * Keeps a process-wide list of registered contexts and the id of the current one, which the
 * queries read. Ids count up from 1 and are not reused, so an id kept by a GPU copy cannot match a
 * later context. Nothing here switches contexts in GL: the caller does that and reports it.
 */
#include "platform/render/gl/GLContextState.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace eng::gl {
namespace {
struct Context {
    uint64_t id;
    bool gles;
    float maxAniso;
};
struct State {
    std::vector<Context> live;
    uint64_t next = 1;
    uint64_t current = 0;
};
// Never destroyed: cached textures and meshes are freed by other libraries'
// static destructors at exit and still ask about their context then.
State& S() {
    static State* s = new State;
    return *s;
}
// Null when the current id is 0 or belongs to no registered context.
const Context* Current() {
    for (const auto& c : S().live)
        if (c.id == S().current) return &c;
    return nullptr;
}
}  // namespace

uint64_t GLContextState::Register(bool gles) {
    float aniso = 1.0f;
    // These calls ask the context that is current in GL, so the new one must be made current
    // before Register.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat v = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &v);
        aniso = v > 1.0f ? v : 1.0f;
    }
    const uint64_t id = S().next++;
    S().live.push_back({id, gles, aniso});
    S().current = id;
    return id;
}

void GLContextState::MakeCurrent(uint64_t context) { S().current = context; }

void GLContextState::Unregister(uint64_t context) {
    auto& live = S().live;
    live.erase(std::remove_if(live.begin(), live.end(), [&](const Context& c) { return c.id == context; }), live.end());
    if (S().current == context) S().current = 0;
}

// A registered context that is not the current one gives false as well, because its names cannot
// be freed from here.
bool GLContextState::Alive(uint64_t context) { return context != 0 && context == S().current && Current(); }
uint64_t GLContextState::Generation() { return S().current; }
bool GLContextState::IsGLES() {
    const Context* c = Current();
    return c && c->gles;
}
float GLContextState::MaxAnisotropy() {
    const Context* c = Current();
    return c ? c->maxAniso : 1.0f;
}

}  // namespace eng::gl
