#pragma once
// A texture's image on the GPU, with mipmaps. The quality settings' texture
// size reduction skips the top mip levels; anisotropic filtering follows
// the quality settings' mode.
#include <cstdint>

#include "platform/render/Texture.h"

namespace eng::gl {

struct TextureSampling {
    int sizeReduction = 0;  // 0 full, 1 half, 2 quarter, 3 eighth
    int anisotropicMode = 1;  // 0 off, 1 per texture, 2 forced on
};

class GLTexture {
public:
    GLTexture() = default;
    ~GLTexture();
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    static GLTexture* Prepare(const Texture& texture, const TextureSampling& sampling);
    unsigned id() const { return id_; }

private:
    void Upload(const Texture& texture);
    void ApplySampling(const Texture& texture, const TextureSampling& sampling);
    unsigned id_ = 0;
    int levels_ = 1;
    uint64_t generation_ = 0;
    TextureSampling applied_{-1, -1};
};

}  // namespace eng::gl
