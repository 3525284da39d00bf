#pragma once
// Packs rasterised glyphs into one coverage texture, shelf by shelf.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/UiTexture.h"

namespace eng {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top row
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    // Copies a coverage bitmap in; nothing when the atlas is full.
    std::optional<AtlasRect> Insert(int width, int height, const uint8_t* bitmap, int pitch);
    // Forgets every glyph; the generation tells text layouts to fetch theirs again.
    void Clear();

    const std::shared_ptr<UiTexture>& texture() const { return texture_; }
    uint64_t generation() const { return generation_; }
    int size() const { return size_; }

private:
    int size_;
    std::shared_ptr<UiTexture> texture_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace eng
