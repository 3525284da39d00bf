/*
 * Picks one of three ways to draw from the image type: a nine-slice, a quad filled part-way, or a
 * plain quad that may first shrink to the sprite's aspect. A sliced image whose sprite is missing
 * or has no border falls through to the plain quad.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void Image::SetNativeSize() {
    if (!sprite) return;
    auto* rt = object().GetComponent<RectTransform>();
    // An object without a RectTransform gains one here, so the size always has somewhere to go.
    if (!rt) rt = object().AddComponent<RectTransform>();
    rt->SetSize(sprite->NativeSize());
}

void Image::Populate(UiDrawList& list, const UiSpace& space, float alpha) {
    UiRect rect = space.ScreenRect();
    const Color c = FinalColor(alpha);
    const Sprite* s = sprite.get();
    if (type == ImageType::Sliced && s && s->HasBorder()) {
        list.AddNineSlice(*s, rect, c, &object(), std::fabs(space.scale.y));
        return;
    }
    if (type == ImageType::Filled) {
        // A fill amount that is not finite shows the whole picture.
        const float f = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 1.0f;
        list.AddSprite(s, rect, c, &object(), f);
        return;
    }
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && rect.width() > 0 && rect.height() > 0) {
        const float aspect = static_cast<float>(s->rect.width) / static_cast<float>(s->rect.height);
        Vec2 size = rect.size();
        // Shortens the side that is too long: a square sprite in a 200x100 area has 2 > 1, so the
        // width becomes 100 and the picture stays centred.
        if (size.x / size.y > aspect) size.x = size.y * aspect;
        else size.y = size.x / aspect;
        const Vec2 centre = rect.center();
        rect = {centre - size * 0.5f, centre + size * 0.5f};
    }
    list.AddSprite(s, rect, c, &object());
}

REGISTER_COMPONENT(Image, t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::type);  // "type" names the component in level data
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Operation("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace eng
