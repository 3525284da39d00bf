#pragma once
// Blurs what the camera drew (the pause menu and the examine view switch it
// on and off through the enabled flag).
#include "platform/render/ImageEffect.h"

namespace eng {

class BlurEffect : public ImageEffect {
public:
    int iterations = 3;     // 1..10
    float blurSpread = 0.6f;

    bool Describe(ImageEffectData& out) override;
};

}  // namespace eng
