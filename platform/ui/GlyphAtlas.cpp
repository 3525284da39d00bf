/*
 * Places bitmaps left to right on a shelf as tall as its tallest entry, and opens the next shelf
 * when the row runs out. Space is not given back glyph by glyph: Clear wipes the whole texture,
 * and rects handed out earlier are then stale, which the raised generation signals.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of bilinear filtering
}

GlyphAtlas::GlyphAtlas(int size)
    : size_(std::max(size, 16)), texture_(std::make_shared<UiTexture>("GlyphAtlas", size_, size_, 1)) {}

std::optional<AtlasRect> GlyphAtlas::Insert(int width, int height, const uint8_t* bitmap, int pitch) {
    if (width < 0 || height < 0) return std::nullopt;
    // Padding is added on the right and bottom only: a 10x12 glyph takes up 11x13, while the
    // returned rect stays 10x12.
    const int w = width + kPadding, h = height + kPadding;
    if (w > size_ || h > size_) return std::nullopt;
    if (cursorX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h > size_) return std::nullopt;
    AtlasRect r{cursorX_, shelfY_, width, height};
    if (width > 0 && height > 0 && bitmap) {
        std::vector<uint8_t>& px = texture_->EditPixels();
        for (int row = 0; row < height; ++row) {
            // Source rows lie pitch bytes apart, which need not equal the width.
            const uint8_t* src = bitmap + static_cast<ptrdiff_t>(row) * pitch;
            std::memcpy(&px[static_cast<size_t>(r.y + row) * size_ + r.x], src, static_cast<size_t>(width));
        }
    }
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return r;
}

void GlyphAtlas::Clear() {
    std::vector<uint8_t>& px = texture_->EditPixels();
    std::fill(px.begin(), px.end(), 0);
    shelfY_ = shelfHeight_ = cursorX_ = 0;
    ++generation_;
}

}  // namespace eng
