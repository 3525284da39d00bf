#pragma once
// Which GL context is current, what it can do, and which contexts are still
// alive. GPU copies of meshes and textures can outlive their context in some
// shut-down orders, and a process may hold more than one context (tests do);
// a GL name is freed only while the context that made it is current.
#include <cstdint>

namespace eng::gl {

struct GLContextState {
    static uint64_t Register(bool gles);  // a new context exists and is current
    static void MakeCurrent(uint64_t context);
    static void Unregister(uint64_t context);  // it is about to be destroyed
    // True while `context` exists and is the current one.
    static bool Alive(uint64_t context);
    static uint64_t Generation();  // the current context, 0 for none
    static bool IsGLES();
    static float MaxAnisotropy();  // 1 without the extension
};

}  // namespace eng::gl
