#pragma once
// A light source. Spot lights cast shadows when asked (the flashlight);
// point and directional lights light without them.
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Layers.h"
#include "platform/render/RenderFrame.h"

namespace eng {

ENUM_NAMES(LightType, {"Spot", LightType::Spot}, {"Directional", LightType::Directional},
           {"Point", LightType::Point})

enum class LightShadows { None, Hard, Soft };
ENUM_NAMES(LightShadows, {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft})

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    LayerMask cullingMask = LayerMask::Everything();

    void OnEnable() override;
    void OnDisable() override;
    void Describe(LightData& out) const;
};

}  // namespace eng
