#pragma once
// The scene's ambient light, fog and sky colours. A level puts one
// RenderSettings component in its scene; while it is enabled its values are
// the scene's (game code may also change them through the static calls).
// Leaving a scene returns to the defaults.
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/RenderFrame.h"

namespace eng {

ENUM_NAMES(FogMode, {"Linear", FogMode::Linear}, {"Exponential", FogMode::Exponential},
           {"ExponentialSquared", FogMode::ExponentialSquared})

class RenderSettings : public Component {
public:
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color skyColor{0.30f, 0.36f, 0.45f, 1.0f};
    Color horizonColor{0.15f, 0.16f, 0.18f, 1.0f};

    void OnEnable() override;
    void Apply() const;  // copies these values into the scene's settings

    // The scene's current settings.
    static EnvironmentData& Current();
    // Reads a scene file's "settings": { "render": { ... } } block, with the
    // same names as the fields above; a bad value writes one console error
    // naming the key and keeps the rest.
    static void ApplySceneSettings(const nlohmann::json& render);
    static void ResetToDefaults();
};

}  // namespace eng
