#pragma once
// Darkened corners and colour fringes towards the edges of the camera's
// picture; the jump scare drives both amounts at run time. Drawn through the
// effect shader "Vignette", which this component registers.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/render/ImageEffect.h"

namespace eng {
class Material;
}

namespace game {

class VignetteEffect : public ImageEffect {
public:
    float intensity = 0.0f;            // vignette darkness; 1 takes the corners to black
    float chromaticAberration = 0.0f;  // colour shift in pixels at the corners, halved

    bool Describe(ImageEffectData& out) override;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace game
