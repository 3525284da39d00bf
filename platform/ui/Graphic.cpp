/*
 * Multiplies the design colour by the tint, channel by channel; the canvas groups' opacity affects
 * only the alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

Color Graphic::FinalColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

REGISTER_COMPONENT(Graphic, t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
