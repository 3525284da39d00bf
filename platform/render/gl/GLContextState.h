#pragma once
// What the live GL context can do, and whether one is live at all. GPU copies
// of meshes and textures outlive contexts in some shut-down orders; they
// free their GL names only while the context that made them is still current.
#include <cstdint>

namespace eng::gl {

struct GLContextState {
    static void Begin(bool gles);  // a context was made current
    static void End();             // it is about to be destroyed
    static bool Alive(uint64_t generation);
    static uint64_t Generation();
    static bool IsGLES();
    static float MaxAnisotropy();  // 1 without the extension
};

}  // namespace eng::gl
