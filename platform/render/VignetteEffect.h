#pragma once
// Darkened corners and colour fringes towards the edges; the jump scare
// drives both amounts at run time.
#include "platform/render/ImageEffect.h"

namespace eng {

class VignetteEffect : public ImageEffect {
public:
    float intensity = 0.0f;            // vignette darkness; 1 takes the corners to black
    float chromaticAberration = 0.0f;  // colour shift in pixels at the corners, halved

    bool Describe(ImageEffectData& out) override;
};

}  // namespace eng
