/*
 * Builds and frees framebuffers that draw into either a texture, which later passes can sample, or
 * a multisampled buffer, which has to be resolved by a blit first. Create drops what the target
 * held before, so it also serves to resize. The depth buffer stays the caller's: it is attached
 * but never deleted here, which lets several targets share one.
 */
#include "platform/render/gl/RenderTarget.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/gl/GLContextState.h"

namespace eng::gl {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    // Names from a lost context must not be deleted, since a new context may have given the same
    // numbers to other objects. The fields are cleared either way.
    if (GLContextState::Alive(generation_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (texture_) glDeleteTextures(1, &texture_);
        if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    }
    fbo_ = texture_ = colorBuffer_ = 0;
    width_ = height_ = samples_ = 0;
}

unsigned RenderTarget::MakeDepthBuffer(int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    return rb;
}

bool RenderTarget::Create(int width, int height, int samples, unsigned depthBuffer) {
    Release();
    generation_ = GLContextState::Generation();
    width_ = width;
    height_ = height;
    // A count of 1 is stored as 0 and takes the texture path, matching MakeDepthBuffer, which also
    // multisamples only above 1. Colour and depth must agree in sample count or the framebuffer is
    // incomplete.
    samples_ = samples > 1 ? samples : 0;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples_ > 1) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with the single level made here the
        // texture would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    if (depthBuffer) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Logged before Release, which sets samples_ back to 0.
        Log::Error("Render target " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                   std::to_string(samples_) + " samples is incomplete (status " + std::to_string(status) + ")");
        Release();
        return false;
    }
    return true;
}

}  // namespace eng::gl
