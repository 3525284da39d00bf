#pragma once
// A picture, or part of one, that an image element shows. The border marks
// the edges that keep their size when the image is drawn nine-sliced.
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiTexture.h"

namespace eng {

class Sprite : public Asset {
public:
    std::shared_ptr<UiTexture> texture;
    AtlasRect rect;               // pixels of the texture, y from the top row
    Vec4 border{0, 0, 0, 0};      // left, bottom, right, top, in pixels

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UiTexture> texture, Vec4 border = {0, 0, 0, 0});
    // By name: a sprite made in code (see UiSprites.h) or assets/textures/NAME.png,
    // with an optional assets/textures/NAME.json holding {"border": [l, b, r, t]}.
    // Null with one console error when there is no such picture.
    static std::shared_ptr<Sprite> Load(const std::string& name);

    Vec2 NativeSize() const { return {static_cast<float>(rect.width), static_cast<float>(rect.height)}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace eng
