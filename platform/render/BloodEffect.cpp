/*
 * Describes itself as a material pass with a borrowed material pointer, or returns false when no
 * material is set.
 */
#include "platform/render/BloodEffect.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

bool BloodEffect::Describe(ImageEffectData& e) {
    if (!material) return false;
    e.kind = ImageEffectKind::MaterialPass;
    e.material = material.get();
    return true;
}

REGISTER_COMPONENT(BloodEffect, t) { t.Field("material", &BloodEffect::material); }

}  // namespace eng
