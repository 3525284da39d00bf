/*
 * Uploads a texture's pixels to GL on demand and keeps the GPU copy on the texture itself. Prepare
 * is the way in: it makes a new GL object when the old one's context is gone, uploads again when
 * the version moved on, and then applies the quality settings only if they differ from those last
 * applied. An upload or a sampling change leaves this texture bound on the active unit.
 */
#include "platform/render/gl/GLTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/gl/GLContextState.h"

namespace eng::gl {

GLTexture::~GLTexture() {
    if (id_ && GLContextState::Alive(generation_)) glDeleteTextures(1, &id_);
}

GLTexture* GLTexture::Prepare(const Texture& t, const TextureSampling& sampling) {
    if (t.width() < 1 || t.height() < 1) return nullptr;
    const bool fresh = t.gpu && GLContextState::Alive(t.gpu->generation_);
    if (!fresh) t.gpu = std::make_shared<GLTexture>();
    if (!fresh || t.gpuVersion != t.version()) {
        t.gpu->Upload(t);
        t.gpuVersion = t.version();
        // No real setting equals -1, so the check below runs ApplySampling after each upload.
        t.gpu->applied_ = {-1, -1};
    }
    if (t.gpu->applied_.sizeReduction != sampling.sizeReduction ||
        t.gpu->applied_.anisotropicMode != sampling.anisotropicMode)
        t.gpu->ApplySampling(t, sampling);
    return t.gpu.get();
}

void GLTexture::Upload(const Texture& t) {
    if (!id_) {
        glGenTextures(1, &id_);
        generation_ = GLContextState::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    levels_ = 1;
    // Counts the levels down to one pixel along the longer side: 256x64 gives 9.
    for (int s = std::max(t.width(), t.height()); s > 1; s /= 2) ++levels_;
    const GLint wrap = t.wrapMode == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minF = GL_LINEAR_MIPMAP_LINEAR, magF = GL_LINEAR;
    if (t.filterMode == TextureFilter::Point) minF = GL_NEAREST_MIPMAP_NEAREST, magF = GL_NEAREST;
    if (t.filterMode == TextureFilter::Bilinear) minF = GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
}

void GLTexture::ApplySampling(const Texture& t, const TextureSampling& s) {
    glBindTexture(GL_TEXTURE_2D, id_);
    // Keeps the base level inside the mip chain: a reduction of 3 starts a 256 texture at its 32
    // level, but a 4x4 one, with 3 levels, stops at level 2.
    const int base = std::clamp(s.sizeReduction, 0, std::max(0, levels_ - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    if (GLContextState::MaxAnisotropy() > 1.0f) {
        float aniso = 1.0f;
        if (s.anisotropicMode == 2) aniso = std::max(16.0f, static_cast<float>(t.anisoLevel));
        if (s.anisotropicMode == 1) aniso = static_cast<float>(std::max(1, t.anisoLevel));
        // The driver's limit has the last word: a level of 4 becomes 16 in mode 2, then 8 where
        // the driver allows only 8.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(aniso, GLContextState::MaxAnisotropy()));
    }
    applied_ = s;
}

}  // namespace eng::gl
