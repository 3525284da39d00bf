/*
 * Hands the two amounts to the image effect data, with NaN or infinity replaced by 0, and reports
 * whether there is anything to draw.
 */
#include "platform/render/VignetteEffect.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

bool VignetteEffect::Describe(ImageEffectData& e) {
    e.kind = ImageEffectKind::Vignette;
    e.vignetteIntensity = std::isfinite(intensity) ? intensity : 0.0f;
    e.chromaticAberration = std::isfinite(chromaticAberration) ? chromaticAberration : 0.0f;
    // A negative amount counts as something to draw too.
    return e.vignetteIntensity != 0.0f || e.chromaticAberration != 0.0f;
}

REGISTER_COMPONENT(VignetteEffect, t) {
    t.Field("intensity", &VignetteEffect::intensity);
    t.Field("chromaticAberration", &VignetteEffect::chromaticAberration);
}

}  // namespace eng
