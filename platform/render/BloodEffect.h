#pragma once
// Draws what the camera rendered through a full-screen material. With the
// "BloodOverlay" shader the material reads "_BloodTex", "_BloodBump",
// "_Distortion" and "_BloodAmount". Without a material nothing changes.
#include <memory>

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace eng {

class BloodEffect : public ImageEffect {
public:
    std::shared_ptr<Material> material;

    bool Describe(ImageEffectData& out) override;
};

}  // namespace eng
