#pragma once
// Draws what the camera rendered through a material whose shader is a
// registered effect shader (EffectShaders). Without such a material nothing
// changes.
#include <memory>

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace eng {

class ShaderEffect : public ImageEffect {
public:
    std::shared_ptr<Material> material;

    bool Describe(ImageEffectData& out) override;
};

}  // namespace eng
