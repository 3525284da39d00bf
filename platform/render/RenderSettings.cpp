/*
 * Keeps one shared record of ambient light, fog and sky colours, which the renderer copies into
 * each frame. Values reach it from an enabled component or from a scene file's render block. Both
 * routes end in Apply, which overwrites the whole record, so the last to run wins.
 */
#include "platform/core/FieldCodec.h"
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/JsonColor.h"

namespace eng {

EnvironmentData& RenderSettings::Current() {
    static EnvironmentData env;
    return env;
}

void RenderSettings::ResetToDefaults() { Current() = EnvironmentData{}; }

// The values are copied once, so a field changed while the component is enabled shows only after
// another Apply.
void RenderSettings::OnEnable() { Apply(); }

void RenderSettings::Apply() const {
    EnvironmentData& e = Current();
    e.ambient = ambientLight;
    // Infinity or NaN becomes 1 and a negative number becomes 0. The fog density below is treated
    // alike, except that it falls back to 0.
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

namespace {
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return false;
    out = j.get<float>();
    return true;
}
}  // namespace

void RenderSettings::ApplySceneSettings(const nlohmann::json& r) {
    if (!r.is_object()) {
        Log::Error("Scene settings: \"render\" must be an object");
        return;
    }
    RenderSettings s;  // the defaults, overwritten by what the scene says
    std::string bad;
    for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string& k = it.key();
        bool ok = true;
        // Each branch reports through ok whether the value was usable. For fog the comma
        // expression gives true after the assignment; without it a valid "fog": false would count
        // as unreadable. An unknown key ends in the last branch and is reported too.
        if (k == "ambientLight") ok = ReadJsonColor(*it, s.ambientLight);
        else if (k == "ambientIntensity") ok = ReadFloat(*it, s.ambientIntensity);
        else if (k == "fog") ok = it->is_boolean() && (s.fog = it->get<bool>(), true);
        else if (k == "fogMode") ok = it->is_string() && ParseEnum(it->get<std::string>(), s.fogMode);
        else if (k == "fogColor") ok = ReadJsonColor(*it, s.fogColor);
        else if (k == "fogDensity") ok = ReadFloat(*it, s.fogDensity);
        else if (k == "fogStartDistance") ok = ReadFloat(*it, s.fogStartDistance);
        else if (k == "fogEndDistance") ok = ReadFloat(*it, s.fogEndDistance);
        else if (k == "skyColor") ok = ReadJsonColor(*it, s.skyColor);
        else if (k == "horizonColor") ok = ReadJsonColor(*it, s.horizonColor);
        else ok = false;
        if (!ok) bad += (bad.empty() ? "" : ", ") + k;
    }
    if (!bad.empty()) Log::Error("Scene settings: render " + bad + " could not be read; the defaults stand for them");
    s.Apply();
}

// A new field needs an entry here, a branch in ApplySceneSettings and a line in Apply.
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
