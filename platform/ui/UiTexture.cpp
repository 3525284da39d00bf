/*
 * Makes pictures in main memory, each with an id that the drawer can use as a cache key.
 */
#include "platform/ui/UiTexture.h"

#include <atomic>

#include "platform/core/Log.h"

namespace eng {

namespace {
uint64_t NextTextureId() {
    // Ids count up and are not handed out again, so a new picture cannot be mistaken for a
    // destroyed one.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

// Bad sizes become 1 and any channel count but 1 becomes 4. The zeroed buffer is sized from the
// members before it, so pixels_ must stay declared after them.
UiTexture::UiTexture(std::string name, int width, int height, int channels)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      channels_(channels == 1 ? 1 : 4),
      id_(NextTextureId()),
      pixels_(static_cast<size_t>(width_) * height_ * channels_, 0) {}

std::shared_ptr<UiTexture> UiTexture::FromRgba(std::string name, int width, int height,
                                               std::vector<uint8_t> pixels) {
    // A 2x3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Texture '" + name + "' has pixel data that does not match its size");
        auto t = std::make_shared<UiTexture>(std::move(name), 1, 1, 4);
        t->EditPixels().assign(4, 255);
        return t;
    }
    auto t = std::make_shared<UiTexture>(std::move(name), width, height, 4);
    t->EditPixels() = std::move(pixels);
    return t;
}

const std::shared_ptr<UiTexture>& UiTexture::White() {
    static const std::shared_ptr<UiTexture> white = [] {
        auto t = std::make_shared<UiTexture>("White", 1, 1, 4);
        t->EditPixels().assign(4, 255);
        return t;
    }();
    return white;
}

}  // namespace eng
