/*
 * Registers handlers that write animated numbers to an object's light or to its renderer's
 * material. Each handler gets `n` floats in `v` and does nothing when the component is absent or
 * there are too few numbers. Registration happens during static initialisation.
 */
#include "platform/anim/render/RenderProperties.h"

#include <string>

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

namespace {

Color ToColor(const float* v, int n, Color fallback) {
    // Three numbers give alpha 1, not the fallback's alpha; fewer than three return the fallback
    // whole.
    if (n >= 3) fallback = Color(v[0], v[1], v[2], n >= 4 ? v[3] : 1.0f);
    return fallback;
}

void SetMaterialColor(SceneObject& target, const std::string& property, const float* v, int n) {
    auto* r = target.GetComponent<MeshRenderer>();
    // The count is tested before material() is called, so a value too short to use doesn't ask for
    // the object's own material copy.
    if (!r || n < 3) return;
    Material* m = r->material();
    if (!m) return;
    m->SetColor(property, ToColor(v, n, Color::White()));
}

[[maybe_unused]] const bool kRegistered = [] {
    AnimatedProperty::Register("light.intensity", [](SceneObject& target, const float* v, int n) {
        if (auto* l = target.GetComponent<Light>(); l && n >= 1) l->intensity = v[0];
    });
    AnimatedProperty::Register("light.color", [](SceneObject& target, const float* v, int n) {
        // The current colour is the fallback, so too few numbers leave it unchanged.
        if (auto* l = target.GetComponent<Light>()) l->color = ToColor(v, n, l->color);
    });
    AnimatedProperty::Register("material.color", [](SceneObject& target, const float* v, int n) {
        SetMaterialColor(target, "_Color", v, n);
    });
    AnimatedProperty::Register("material.emission", [](SceneObject& target, const float* v, int n) {
        SetMaterialColor(target, "_EmissionColor", v, n);
    });
    return true;
}();

}  // namespace

// Empty because kRegistered does the work. A call still gives the linker a reason to take this
// object file from a static library.
void RegisterRenderAnimatedProperties() {}

}  // namespace eng
