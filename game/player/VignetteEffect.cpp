/*
 * Registers a fragment shader during static initialisation and describes the effect to the
 * renderer through a material carrying the two amounts. Describe returns false when both are zero,
 * leaving the effect data untouched; otherwise it fills in the shared shader id and this
 * component's own material. That material is made on first need and then reused.
 */
#include "game/player/VignetteEffect.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/render/EffectShaders.h"
#include "platform/render/Material.h"

namespace game {
namespace {

// Red and blue pulled apart, and the picture darkened, towards the edges.
const int kVignetteShader = EffectShaders::Register({"Vignette", R"(
in vec2 vUV;
in vec2 vLocal;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uIntensity;
uniform float uChromatic;
void main() {
    vec2 d = (vLocal - 0.5) * 2.0;
    float r2 = dot(d, d);
    vec2 shift = uTexel * uChromatic * d * r2;
    vec4 c = texture(uSource, vUV);
    c.r = texture(uSource, vUV - shift).r;
    c.b = texture(uSource, vUV + shift).b;
    float mask = clamp(1.0 - r2 * 0.5 * uIntensity, 0.0, 1.0);
    fragColor = vec4(c.rgb * mask * mask, c.a);
}
)",
    {EffectProperty::Float("_Intensity", "uIntensity", 0.0f),
     EffectProperty::Float("_Chromatic", "uChromatic", 0.0f)}});

}  // namespace

bool VignetteEffect::Describe(ImageEffectData& e) {
    // NaN or infinity counts as zero here, so neither reaches the shader.
    const float dark = std::isfinite(intensity) ? intensity : 0.0f;
    const float fringe = std::isfinite(chromaticAberration) ? chromaticAberration : 0.0f;
    if (dark == 0.0f && fringe == 0.0f) return false;
    if (!material_) {
        material_ = std::make_shared<Material>(ShaderKind::Effect);
        material_->effectShader = kVignetteShader;
    }
    material_->SetFloat("_Intensity", dark);
    material_->SetFloat("_Chromatic", fringe);
    e.kind = ImageEffectKind::Shader;
    e.shader = kVignetteShader;
    // The effect data gets a raw pointer while material_ keeps ownership, so it must not outlive
    // this component.
    e.material = material_.get();
    return true;
}

REGISTER_COMPONENT(VignetteEffect, t) {
    t.Field("intensity", &VignetteEffect::intensity);
    t.Field("chromaticAberration", &VignetteEffect::chromaticAberration);
}

}  // namespace game
