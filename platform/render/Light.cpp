/*
 * Puts a light on the Renderer's list while it is enabled and turns its fields and transform into
 * the plain LightData of a frame. Describe only reads the component, so it can be called again
 * whenever fresh values are wanted.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace eng {

void Light::OnEnable() { world().System<Renderer>().Add(this); }
void Light::OnDisable() {
    if (Renderer* r = world().FindSystem<Renderer>()) r->Remove(this);
}

void Light::Describe(LightData& l) const {
    l.type = type;
    l.position = transform().position();
    l.direction = transform().forward();
    l.color = color;
    // A NaN or infinite setting is replaced here: intensity and range fall to 0, the cone to 30
    // degrees.
    l.intensity = std::isfinite(intensity) ? intensity : 0.0f;
    l.range = std::isfinite(range) ? range : 0.0f;
    l.spotAngle = std::isfinite(spotAngle) ? spotAngle : 30.0f;
    // Hard and Soft both become true.
    l.shadows = shadows != LightShadows::None;
    l.shadowStrength = shadowStrength;
    l.shadowBias = shadowBias;
    l.cullingMask = cullingMask.value;
}

REGISTER_COMPONENT(Light, t) {
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
    t.Field("shadowBias", &Light::shadowBias);
    t.Field("cullingMask", &Light::cullingMask);
}

}  // namespace eng
