/*
 * Hands the camera's image-effect pass a borrowed material pointer, which stays valid only while
 * something, such as this component, still holds the material.
 */
#include "platform/render/ShaderEffect.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

bool ShaderEffect::Describe(ImageEffectData& e) {
    if (!material || material->shader != ShaderKind::Effect || material->effectShader < 0) return false;
    e.kind = ImageEffectKind::Shader;
    e.shader = material->effectShader;
    e.material = material.get();
    return true;
}

REGISTER_COMPONENT(ShaderEffect, t) { t.Field("material", &ShaderEffect::material); }

}  // namespace eng
