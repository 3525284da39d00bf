#pragma once
// An off-screen framebuffer: a colour texture (or a multisampled colour
// buffer) with an optional depth buffer that several targets may share.
#include <cstdint>

namespace eng::gl {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // samples > 1 makes a multisampled target with no texture to sample.
    // depthBuffer: 0 for none, or a renderbuffer made by MakeDepthBuffer.
    bool Create(int width, int height, int samples, unsigned depthBuffer);
    void Release();
    static unsigned MakeDepthBuffer(int width, int height, int samples);

    unsigned fbo() const { return fbo_; }
    unsigned texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    unsigned fbo_ = 0, texture_ = 0, colorBuffer_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace eng::gl
