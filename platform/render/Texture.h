#pragma once
// An RGBA8 image kept on the CPU; the renderer uploads it on first use and
// again after each change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace eng {

namespace gl {
class GLTexture;
}

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture : public Asset {
public:
    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Bilinear;  // mipmapped, no blend between levels
    int anisoLevel = 1;  // used when anisotropic filtering is "per texture"

    Texture() = default;
    Texture(int width, int height, Color fill = Color::White());

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes are clamped to 1..8192; a non-finite or negative size gives 1 x 1.
    void Resize(int width, int height, Color fill = Color::White());
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;  // wraps out-of-range coordinates
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    mutable std::shared_ptr<gl::GLTexture> gpu;
    mutable uint64_t gpuVersion = 0;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace eng
