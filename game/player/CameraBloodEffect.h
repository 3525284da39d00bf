#pragma once
// A blood overlay on a camera: the rendered image goes through a material
// made from the blood shader with the textures and amounts set here.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace game {

class HealthManager;

class CameraBloodEffect : public Component {
public:
    std::shared_ptr<Texture> bloodTexture;
    std::shared_ptr<Texture> bloodNormalMap;
    float bloodAmount = 0;
    float distortion = 1;
    std::shared_ptr<Shader> bloodShader;
    std::shared_ptr<Material> material;  // made from bloodShader on first use
    Ref<HealthManager> healthScript;

    void Start() override;
    // Before the camera draws, so the overlay applies to this frame's image.
    void LateUpdate() override;
};

}  // namespace game
