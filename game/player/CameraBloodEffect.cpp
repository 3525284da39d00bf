#include "game/player/CameraBloodEffect.h"

#include "game/player/HealthManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/BloodEffect.h"

namespace game {

void CameraBloodEffect::Start() { healthScript = Ref<HealthManager>(object().GetComponentInParent<HealthManager>()); }

void CameraBloodEffect::LateUpdate() {
    auto* pass = object().GetComponent<BloodEffect>();
    if (!bloodShader) {
        // Without a shader the image passes unchanged.
        if (pass) pass->material.reset();
        return;
    }
    if (!material) material = std::make_shared<Material>(bloodShader->kind);
    if (bloodTexture) material->SetTexture("_BloodTex", bloodTexture);
    if (bloodNormalMap) material->SetTexture("_BloodBump", bloodNormalMap);
    material->SetFloat("_Distortion", distortion);
    material->SetFloat("_BloodAmount", bloodAmount);
    if (!pass) pass = object().AddComponent<BloodEffect>();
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
