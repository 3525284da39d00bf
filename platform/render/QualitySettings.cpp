/*
 * Holds the graphics options in force for the whole process, plus the presets they can be loaded
 * from. Choosing a preset copies it into a working record; the single setters then edit that copy,
 * so the presets stay as built. Setters correct or reject out-of-range input before storing it,
 * and a call that stores a value raises a version number, which the renderer compares with the one
 * it last applied.
 */
#include "platform/render/QualitySettings.h"

#include <cmath>

#include "platform/core/Log.h"

namespace eng {
namespace {

// The values are matched to QualityLevel's members by position, so adding or reordering a member
// there means editing these rows as well.
std::vector<QualityLevel> MakeLevels() {
    using AF = AnisotropicFiltering;
    using SR = ShadowResolution;
    return {
        {"Low", 0, AF::Disable, 1, SkinWeights::OneBone, 1, SR::Low, 0, ShadowProjection::StableFit, 15.0f, true},
        {"Medium", 0, AF::Enable, 0, SkinWeights::TwoBones, 1, SR::Medium, 0, ShadowProjection::StableFit, 20.0f, true},
        {"High", 2, AF::Enable, 0, SkinWeights::FourBones, 1, SR::High, 2, ShadowProjection::StableFit, 40.0f, true},
        {"Ultra", 4, AF::ForceEnable, 0, SkinWeights::FourBones, 1, SR::VeryHigh, 4, ShadowProjection::StableFit, 70.0f,
         true},
    };
}

constexpr int kDefaultLevel = 2;

struct State {
    std::vector<QualityLevel> levels = MakeLevels();
    std::vector<std::string> names;
    // Remembers the last preset chosen and is not touched by the single setters: after
    // SetVSyncCount(0) on a fresh start it is still 2, though current no longer equals "High".
    int level = kDefaultLevel;
    float brightness = 1.0f;
    // Members are initialised in the order they are declared, so levels must stay above this one,
    // which copies from it.
    QualityLevel current = levels[kDefaultLevel];
    uint64_t version = 1;
    State() {
        for (const auto& l : levels) names.push_back(l.name);
    }
};

State& S() {
    static State s;
    return s;
}

void Changed() { ++S().version; }

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }
int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int index, bool) {
    State& s = S();
    if (index < 0 || index >= static_cast<int>(s.levels.size())) {
        Log::Warning("Quality level " + std::to_string(index) + " does not exist (0.." +
                     std::to_string(s.levels.size() - 1) + ")");
        return;
    }
    // The whole record is replaced, so earlier single changes are lost, even when index is the
    // level already set. Brightness lives outside the record and stays.
    s.level = index;
    s.current = s.levels[index];
    Changed();
}

int QualitySettings::antiAliasing() { return S().current.antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) {
    // Tested from the top down, which gives the largest supported count not above the request: 16
    // gives 8, 6 gives 4, and 1 or a negative number gives 0.
    S().current.antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    Changed();
}
AnisotropicFiltering QualitySettings::anisotropicFiltering() { return S().current.anisotropicFiltering; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) {
    const int m = static_cast<int>(mode);
    // After a cast, an enum class can carry a number that none of its enumerators has, so it is
    // clamped as an int: 7 becomes ForceEnable and -1 becomes Disable.
    S().current.anisotropicFiltering = static_cast<AnisotropicFiltering>(m < 0 ? 0 : m > 2 ? 2 : m);
    Changed();
}
int QualitySettings::masterTextureLimit() { return S().current.masterTextureLimit; }
void QualitySettings::SetMasterTextureLimit(int limit) {
    S().current.masterTextureLimit = limit < 0 ? 0 : limit > 3 ? 3 : limit;
    Changed();
}
SkinWeights QualitySettings::skinWeights() { return S().current.skinWeights; }
void QualitySettings::SetSkinWeights(SkinWeights w) {
    const int m = static_cast<int>(w);
    S().current.skinWeights = static_cast<SkinWeights>(m < 0 ? 0 : m > 2 ? 2 : m);
    Changed();
}
int QualitySettings::vSyncCount() { return S().current.vSyncCount; }
void QualitySettings::SetVSyncCount(int count) {
    S().current.vSyncCount = count < 0 ? 0 : count > 2 ? 2 : count;
    Changed();
}
ShadowResolution QualitySettings::shadowResolution() { return S().current.shadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution r) {
    const int m = static_cast<int>(r);
    S().current.shadowResolution = static_cast<ShadowResolution>(m < 0 ? 0 : m > 3 ? 3 : m);
    Changed();
}
int QualitySettings::shadowCascades() { return S().current.shadowCascades; }
void QualitySettings::SetShadowCascades(int c) {
    S().current.shadowCascades = c >= 4 ? 4 : c >= 2 ? 2 : 0;
    Changed();
}
ShadowProjection QualitySettings::shadowProjection() { return S().current.shadowProjection; }
void QualitySettings::SetShadowProjection(ShadowProjection p) {
    S().current.shadowProjection = p == ShadowProjection::CloseFit ? p : ShadowProjection::StableFit;
    Changed();
}
float QualitySettings::shadowDistance() { return S().current.shadowDistance; }
void QualitySettings::SetShadowDistance(float d) {
    if (!std::isfinite(d) || d < 0.0f) {
        Log::Warning("Shadow distance must be a finite number of zero or more; kept " +
                     std::to_string(S().current.shadowDistance));
        return;
    }
    S().current.shadowDistance = d;
    Changed();
}
bool QualitySettings::shadows() { return S().current.shadows; }
void QualitySettings::SetShadows(bool on) {
    S().current.shadows = on;
    Changed();
}

float QualitySettings::brightness() { return S().brightness; }
void QualitySettings::SetBrightness(float gamma) {
    // NaN has to be stopped here: both comparisons below are false for it, so the clamp would
    // store it unchanged.
    if (!std::isfinite(gamma)) return;
    S().brightness = gamma < kMinBrightness ? kMinBrightness : gamma > kMaxBrightness ? kMaxBrightness : gamma;
    Changed();
}

QualityLevel QualitySettings::Current() { return S().current; }

int QualitySettings::ShadowAtlasSize() {
    // Four spot-light tiles share the atlas; each gets half its side.
    switch (S().current.shadowResolution) {
        case ShadowResolution::Low: return 512;
        case ShadowResolution::Medium: return 1024;
        case ShadowResolution::High: return 2048;
        case ShadowResolution::VeryHigh: return 4096;
    }
    return 1024;
}

uint64_t QualitySettings::version() { return S().version; }

void QualitySettings::Reset() {
    State& s = S();
    s.level = kDefaultLevel;
    s.current = s.levels[kDefaultLevel];
    s.brightness = 1.0f;
    // The version moves on instead of going back to 1, since a renderer that had last applied
    // version 1 would otherwise take the reset for no change.
    Changed();
}

}  // namespace eng
