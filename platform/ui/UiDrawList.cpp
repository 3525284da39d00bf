/*
 * Collects the rectangles to draw, in call order. AddSprite builds one quad and AddNineSlice up to
 * nine, and both hand them to AddQuad, which drops those that could not be seen. The callers lean
 * on that filter and make empty quads freely. Screen rows count upwards and texture rows
 * downwards, so uvMin holds the bottom row of the picture.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Texture coordinates of a pixel position inside the sprite's texture.
Vec2 Uv(const Sprite& s, float px, float pyFromTop) {
    // Without a texture the divisor is 1, which avoids dividing by zero.
    const float w = static_cast<float>(s.texture ? s.texture->width() : 1);
    const float h = static_cast<float>(s.texture ? s.texture->height() : 1);
    return {px / w, pyFromTop / h};
}
}  // namespace

void UiDrawList::AddQuad(const UiQuad& quad) {
    if (!IsFinite(quad.min) || !IsFinite(quad.max)) return;
    if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return;
    if (quad.color.a <= 0.0f) return;
    quads_.push_back(quad);
}

void UiDrawList::AddSprite(const Sprite* sprite, const UiRect& rect, Color color, const SceneObject* source,
                           float fillFromLeft) {
    UiQuad q;
    q.min = rect.min;
    q.max = rect.max;
    q.color = color;
    q.source = source;
    if (sprite && sprite->texture) {
        const AtlasRect& r = sprite->rect;
        q.texture = sprite->texture.get();
        // Screen y grows upwards, texture rows downwards.
        q.uvMin = Uv(*sprite, static_cast<float>(r.x), static_cast<float>(r.y + r.height));
        q.uvMax = Uv(*sprite, static_cast<float>(r.x + r.width), static_cast<float>(r.y));
    } else {
        q.texture = UiTexture::White().get();
    }
    if (fillFromLeft < 1.0f) {
        // Position and texture are cut by the same share, so the picture is cropped, not squeezed:
        // 0.25 of a 200 pixel width shows its left 50. A negative fill becomes 0 and AddQuad drops
        // the quad.
        const float f = std::isfinite(fillFromLeft) ? std::max(0.0f, fillFromLeft) : 1.0f;
        q.max.x = q.min.x + (q.max.x - q.min.x) * f;
        q.uvMax.x = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * f;
    }
    AddQuad(q);
}

void UiDrawList::AddNineSlice(const Sprite& sprite, const UiRect& rect, Color color, const SceneObject* source,
                              float borderScale) {
    if (!sprite.texture) {
        AddSprite(nullptr, rect, color, source);
        return;
    }
    const AtlasRect& r = sprite.rect;
    float l = sprite.border.x, b = sprite.border.y, rt = sprite.border.z, t = sprite.border.w;
    // Screen-space border sizes.
    float sl = l * borderScale, sb = b * borderScale, sr = rt * borderScale, st = t * borderScale;
    const float w = rect.width(), h = rect.height();
    // Borders of 10 and 10 in a width of 15 get k = 0.75 and become 7.5 each, leaving a middle
    // column of no width.
    if (sl + sr > w && sl + sr > 0) {
        const float k = w / (sl + sr);
        sl *= k;
        sr *= k;
    }
    if (sb + st > h && sb + st > 0) {
        const float k = h / (sb + st);
        sb *= k;
        st *= k;
    }
    const float xs[4] = {rect.min.x, rect.min.x + sl, rect.max.x - sr, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + sb, rect.max.y - st, rect.max.y};
    // Pixel columns and rows of the sprite (rows measured from the texture top).
    const float us[4] = {static_cast<float>(r.x), static_cast<float>(r.x) + l,
                         static_cast<float>(r.x + r.width) - rt, static_cast<float>(r.x + r.width)};
    // Runs from the bottom row up to match ys: a sprite at y 0, 32 high with borders of 10, gives
    // 32, 22, 10, 0. The borders here stay unscaled, so a shrunken corner still shows its whole
    // art.
    const float vs[4] = {static_cast<float>(r.y + r.height), static_cast<float>(r.y + r.height) - b,
                         static_cast<float>(r.y) + t, static_cast<float>(r.y)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            UiQuad q;
            q.min = {xs[col], ys[row]};
            q.max = {xs[col + 1], ys[row + 1]};
            q.uvMin = Uv(sprite, us[col], vs[row]);
            q.uvMax = Uv(sprite, us[col + 1], vs[row + 1]);
            q.color = color;
            q.texture = sprite.texture.get();
            q.source = source;
            AddQuad(q);
        }
    }
}

}  // namespace eng
