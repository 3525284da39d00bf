/*
 * Draws blood over the camera image in two halves. A static initialiser registers the overlay
 * shader with its property names and fallbacks; then, each frame, LateUpdate copies the
 * component's textures and amounts into one material and hands it to the ShaderEffect on the same
 * object. The property names passed to the material must match those in the registration.
 */
#include "game/player/CameraBloodEffect.h"

#include "game/player/HealthManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/EffectShaders.h"
#include "platform/render/ShaderEffect.h"

namespace game {
namespace {

// The blood overlay a level names as `bloodShader` "BloodOverlay": blood
// gathers from the edges inwards as the amount rises, and its bumps bend the
// view behind it.
[[maybe_unused]] const int kBloodShader = EffectShaders::Register({"BloodOverlay", R"(
in vec2 vUV;
in vec2 vLocal;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uBloodTex;
uniform sampler2D uBloodBump;
uniform float uDistortion;
uniform float uBloodAmount;
void main() {
    vec4 blood = texture(uBloodTex, vLocal);
    float amount = clamp(uBloodAmount, 0.0, 1.0);
    float mask = clamp((blood.a - (1.0 - amount)) * 4.0, 0.0, 1.0) * step(0.001, amount);
    vec2 bump = texture(uBloodBump, vLocal).xy * 2.0 - 1.0;
    vec3 scene = texture(uSource, vUV + bump * (uDistortion * 0.03 * mask)).rgb;
    vec3 tinted = blood.rgb * (0.55 + 0.45 * dot(scene, vec3(0.299, 0.587, 0.114)));
    fragColor = vec4(mix(scene, tinted, mask * 0.9), 1.0);
}
)",
    {EffectProperty::Texture("_BloodTex", "uBloodTex", EffectFallback::Clear),
     EffectProperty::Texture("_BloodBump", "uBloodBump", EffectFallback::FlatNormal),
     EffectProperty::Float("_Distortion", "uDistortion", 1.0f),
     EffectProperty::Float("_BloodAmount", "uBloodAmount", 0.0f)}});

}  // namespace

void CameraBloodEffect::Start() { healthScript = Ref<HealthManager>(object().GetComponentInParent<HealthManager>()); }

void CameraBloodEffect::LateUpdate() {
    auto* pass = object().GetComponent<ShaderEffect>();
    // Dropping the material matters when the shader is cleared during play, as the pass would
    // otherwise keep drawing with the one it was given.
    if (!bloodShader) {
        // Without a shader the image passes unchanged.
        if (pass) pass->material.reset();
        return;
    }
    // Made once and then reused; later frames only update its values.
    if (!material) material = bloodShader->CreateMaterial();
    // A texture that is not set is left alone, so the registered fallback serves: Clear for the
    // blood, FlatNormal for the bumps.
    if (bloodTexture) material->SetTexture("_BloodTex", bloodTexture);
    if (bloodNormalMap) material->SetTexture("_BloodBump", bloodNormalMap);
    material->SetFloat("_Distortion", distortion);
    // At 0.5 a texel with alpha 0.6 gets the mask (0.6 - 0.5) * 4 = 0.4, while alpha 0.5 or less
    // shows no blood.
    material->SetFloat("_BloodAmount", bloodAmount);
    // The pass is added only once a shader exists, so a camera without one gains no extra
    // component.
    if (!pass) pass = object().AddComponent<ShaderEffect>();
    pass->material = material;
}

REGISTER_COMPONENT(CameraBloodEffect, t) {
    t.Field("bloodTexture", &CameraBloodEffect::bloodTexture);
    t.Field("bloodNormalMap", &CameraBloodEffect::bloodNormalMap);
    t.Field("bloodAmount", &CameraBloodEffect::bloodAmount);
    t.Field("distortion", &CameraBloodEffect::distortion);
    t.Field("bloodShader", &CameraBloodEffect::bloodShader);
}

}  // namespace game
