/*
 * Keeps either finished RGBA bytes or a pending job that will make them, with the size known in
 * both cases. Readers and SetPixel run the job first if one waits; Resize and SetPixels drop it,
 * since they replace the whole image. Each successful change raises the version, by which a GPU
 * copy can be seen to be stale.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

namespace eng {
namespace {
constexpr int kMaxSize = 8192;
// Non-finite values become 0 before the cast, which would be undefined for NaN. Adding 0.5 rounds
// to nearest: 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(std::isfinite(v) ? v : 0.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, Color fill) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, Color fill) {
    job_.reset();
    width_ = std::clamp(width, 1, kMaxSize);
    height_ = std::clamp(height, 1, kMaxSize);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        for (int c = 0; c < 4; ++c) pixels_[i + c] = px[c];
    ++version_;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // The job must run before the write, or its result would later replace the edited pixel.
    if (job_) MakePixels();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    if (job_) MakePixels();
    // The second remainder handles negatives: at width 4, x = -1 gives -1, then 3.
    x = ((x % width_) + width_) % width_;
    y = ((y % height_) + height_) % height_;
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // This test precedes every change, so a refused call leaves the pixels, any waiting job and
    // the version as they were.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
        rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Texture '" + name + "': pixel data does not match " + std::to_string(width) + " x " +
                   std::to_string(height) + "; kept the old image");
        return;
    }
    job_.reset();
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

void Texture::SetPixelsLater(int width, int height, std::shared_ptr<TextureJob> job) {
    if (!job) return;
    width_ = std::clamp(width, 1, kMaxSize);
    height_ = std::clamp(height, 1, kMaxSize);
    pixels_.clear();
    job_ = std::move(job);
    ++version_;
}

// Const because reading triggers it; the pixels and job are mutable. The version stays, as
// SetPixelsLater already counted this change.
void Texture::MakePixels() const {
    TexturePixels made = job_->Take();
    job_.reset();
    if (!made.warning.empty()) Log::Warning(made.warning);
    if (made.rgba.size() == static_cast<size_t>(width_) * height_ * 4) {
        pixels_ = std::move(made.rgba);
        return;
    }
    Log::Error("Texture '" + name + "': its pixels were not made at " + std::to_string(width_) + " x " +
               std::to_string(height_) + "; drawn grey");
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 128);
}

}  // namespace eng
