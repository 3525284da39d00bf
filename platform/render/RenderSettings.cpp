#include "platform/render/RenderSettings.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

EnvironmentData& RenderSettings::Current() {
    static EnvironmentData env;
    return env;
}

void RenderSettings::ResetToDefaults() { Current() = EnvironmentData{}; }

void RenderSettings::OnEnable() { Apply(); }

void RenderSettings::Apply() const {
    EnvironmentData& e = Current();
    e.ambient = ambientLight;
    e.ambientIntensity = std::isfinite(ambientIntensity) ? std::max(ambientIntensity, 0.0f) : 1.0f;
    e.fog.enabled = fog;
    e.fog.mode = fogMode;
    e.fog.color = fogColor;
    e.fog.density = std::isfinite(fogDensity) ? std::max(fogDensity, 0.0f) : 0.0f;
    e.fog.start = fogStartDistance;
    e.fog.end = fogEndDistance;
    e.skyTop = skyColor;
    e.skyHorizon = horizonColor;
}

REGISTER_COMPONENT(RenderSettings, t) {
    t.Field("ambientLight", &RenderSettings::ambientLight);
    t.Field("ambientIntensity", &RenderSettings::ambientIntensity);
    t.Field("fog", &RenderSettings::fog);
    t.Field("fogMode", &RenderSettings::fogMode);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogDensity", &RenderSettings::fogDensity);
    t.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    t.Field("fogEndDistance", &RenderSettings::fogEndDistance);
    t.Field("skyColor", &RenderSettings::skyColor);
    t.Field("horizonColor", &RenderSettings::horizonColor);
}

}  // namespace eng
