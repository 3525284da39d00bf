#pragma once
// A picture, or part of one, that an image element shows. The border marks
// the edges that keep their size when the image is drawn nine-sliced.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiTexture.h"

namespace eng {

struct Sprite {
    std::string name;
    std::shared_ptr<UiTexture> texture;
    AtlasRect rect;               // pixels of the texture, y from the top row
    Vec4 border{0, 0, 0, 0};      // left, bottom, right, top, in pixels

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UiTexture> texture, Vec4 border = {0, 0, 0, 0});

    Vec2 NativeSize() const { return {static_cast<float>(rect.width), static_cast<float>(rect.height)}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace eng
