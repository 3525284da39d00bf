#pragma once
// An RGBA8 image kept on the CPU; the renderer uploads it on first use and
// again after each change. Its pixels may come later (SetPixelsLater): the
// size is known at once, the pixels are made the first time anyone reads
// them, so an image that is never drawn is never made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/TextureJob.h"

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
    // The size now, the pixels from `job` when first read. A job whose
    // pixels do not match the size gives a grey image and one console error.
    void SetPixelsLater(int width, int height, std::shared_ptr<TextureJob> job);
    const std::vector<uint8_t>& pixels() const {
        if (job_) MakePixels();
        return pixels_;
    }
    // False while the pixels wait for their first reader.
    bool pixelsMade() const { return !job_; }
    const std::shared_ptr<TextureJob>& pendingJob() const { return job_; }
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    mutable std::shared_ptr<gl::GLTexture> gpu;
    mutable uint64_t gpuVersion = 0;

private:
    void MakePixels() const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable std::shared_ptr<TextureJob> job_;
    uint64_t version_ = 1;
};

}  // namespace eng
