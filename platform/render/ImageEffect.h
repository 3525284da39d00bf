#pragma once
// Base of the full-screen effects that sit on a camera's object. Enabled
// effects run after the camera has drawn, in the order of the components.
#include "platform/core/Component.h"
#include "platform/render/RenderFrame.h"

namespace eng {

class ImageEffect : public Component {
public:
    // Fills the pass; false when it would change nothing this frame.
    virtual bool Describe(ImageEffectData& out) = 0;
};

}  // namespace eng
