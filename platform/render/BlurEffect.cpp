/*
 * Describes itself as a blur with its iteration count and spread, and returns false when the count
 * is zero or less.
 */
#include "platform/render/BlurEffect.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

bool BlurEffect::Describe(ImageEffectData& e) {
    e.kind = ImageEffectKind::Blur;
    e.iterations = iterations;
    e.blurSpread = blurSpread;
    return iterations > 0;
}

REGISTER_COMPONENT(BlurEffect, t) {
    t.Field("iterations", &BlurEffect::iterations);
    t.Field("blurSpread", &BlurEffect::blurSpread);
}

}  // namespace eng
