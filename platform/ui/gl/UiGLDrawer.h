#pragma once
// Draws the canvas's quads with OpenGL (3.3 core or GLES 3.0) into whatever
// framebuffer is bound: the renderer's frame after its cameras. Pictures are
// uploaded on first use and again when their version changes. Needs a
// current GL context; headless runs never make one.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/ShaderProgram.h"
#include "platform/ui/UiDrawList.h"

namespace eng::gl {

class UiGLDrawer : public UiDrawer {
public:
    UiGLDrawer();
    ~UiGLDrawer() override;
    UiGLDrawer(const UiGLDrawer&) = delete;
    UiGLDrawer& operator=(const UiGLDrawer&) = delete;

    void Draw(const UiDrawList& list, Vec2 screenSize) override;

private:
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
        int channels = 4;
    };
    bool Init();
    unsigned Texture(const UiTexture& t);

    ShaderProgram program_;
    int screenLoc_ = -1, texLoc_ = -1, coverageLoc_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    bool triedInit_ = false;
    uint64_t generation_ = 0;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::vector<float> vertices_;
};

}  // namespace eng::gl
