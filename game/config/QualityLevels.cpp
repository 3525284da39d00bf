/*
 * Binds each graphics setting of a quality level to the name it is loaded under.
 */
#include "game/config/QualityLevels.h"

namespace game {

void QualityLevels::Describe(RecordBuilder<QualityLevels>& b) {
    b.Field("QualityName", &QualityLevels::QualityName);
    b.Field("Antialiasing", &QualityLevels::Antialiasing);
    b.Field("Anisotropic", &QualityLevels::Anisotropic);
    b.Field("TextureQuality", &QualityLevels::TextureQuality);
    b.Field("BlendWeight", &QualityLevels::BlendWeight);
    b.Field("VSync", &QualityLevels::VSync);
    b.Field("ShadowResolution", &QualityLevels::ShadowResolution);
    b.Field("ShadowCascades", &QualityLevels::ShadowCascades);
    // This text is the lookup name, so changing its spelling alone would stop it matching data
    // written with the present one.
    b.Field("ShadowProjecion", &QualityLevels::ShadowProjecion);
    b.Field("ShadowDistance", &QualityLevels::ShadowDistance);
}

}  // namespace game
