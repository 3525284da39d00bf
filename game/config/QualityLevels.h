/*
 * Describes a graphics preset as a set of small enums, one for each kind of choice, and gathers
 * them with a shadow distance in one record. The numbers matter as much as the names:
 * UIOptions::ApplyPreset casts each enum value to int and moves the matching drop-down to that
 * position.
 */
#pragma once
// One graphics preset of the options menu. Each value is also the position of
// its option in the matching drop-down; QualityName must equal the text of a
// quality drop-down option.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"

namespace game {

// These are positions and not sample counts: m_8x is 3, and UIOptions turns position 3 into 8
// samples through its kSamples table.
enum class antialiasing { Disabled = 0, m_2x = 1, m_4x = 2, m_8x = 3 };
enum class anisotropic { Disabled = 0, PerTexture = 1, ForcedOn = 2 };
enum class textureQuality { FullRes = 0, HalfRes = 1, QuarterRes = 2, EightRes = 3 };
enum class blendWeight { m_1Bone = 0, m_2Bones = 1, m_4Bones = 2 };
enum class vSync { DontSync = 0, EveryVBank = 1, EverySecondVBank = 2 };
enum class shadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
// Positions again, not counts: UIOptions doubles the position, so FourCascades (2) becomes 4
// cascades and NoCascades stays 0.
enum class shadowCascades { NoCascades = 0, TwoCascades = 1, FourCascades = 2 };
enum class shadowProjecion { CloseFit = 0, StableFit = 1 };

// The lists below repeat the enums by hand, so an enumerator added above needs its own entry here
// too.
ENUM_NAMES(antialiasing, {"Disabled", antialiasing::Disabled}, {"m_2x", antialiasing::m_2x},
           {"m_4x", antialiasing::m_4x}, {"m_8x", antialiasing::m_8x})
ENUM_NAMES(anisotropic, {"Disabled", anisotropic::Disabled}, {"PerTexture", anisotropic::PerTexture},
           {"ForcedOn", anisotropic::ForcedOn})
ENUM_NAMES(textureQuality, {"FullRes", textureQuality::FullRes}, {"HalfRes", textureQuality::HalfRes},
           {"QuarterRes", textureQuality::QuarterRes}, {"EightRes", textureQuality::EightRes})
ENUM_NAMES(blendWeight, {"m_1Bone", blendWeight::m_1Bone}, {"m_2Bones", blendWeight::m_2Bones},
           {"m_4Bones", blendWeight::m_4Bones})
ENUM_NAMES(vSync, {"DontSync", vSync::DontSync}, {"EveryVBank", vSync::EveryVBank},
           {"EverySecondVBank", vSync::EverySecondVBank})
ENUM_NAMES(shadowResolution, {"Low", shadowResolution::Low}, {"Medium", shadowResolution::Medium},
           {"High", shadowResolution::High}, {"VeryHigh", shadowResolution::VeryHigh})
ENUM_NAMES(shadowCascades, {"NoCascades", shadowCascades::NoCascades}, {"TwoCascades", shadowCascades::TwoCascades},
           {"FourCascades", shadowCascades::FourCascades})
ENUM_NAMES(shadowProjecion, {"CloseFit", shadowProjecion::CloseFit}, {"StableFit", shadowProjecion::StableFit})

struct QualityLevels {
    // ApplyPreset compares this with the option's text; a preset whose name matches no option is
    // not applied.
    std::string QualityName;
    antialiasing Antialiasing = antialiasing::Disabled;
    anisotropic Anisotropic = anisotropic::Disabled;
    textureQuality TextureQuality = textureQuality::EightRes;
    blendWeight BlendWeight = blendWeight::m_1Bone;
    vSync VSync = vSync::DontSync;
    shadowResolution ShadowResolution = shadowResolution::Low;
    shadowCascades ShadowCascades = shadowCascades::NoCascades;
    shadowProjecion ShadowProjecion = shadowProjecion::CloseFit;
    // In whole units here, cast to float for the slider. A distance of 0 makes ApplyGraphic switch
    // shadows off when it sets the distance.
    int ShadowDistance = 0;

    static void Describe(RecordBuilder<QualityLevels>& b);
};

}  // namespace game
