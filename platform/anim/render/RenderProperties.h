#pragma once
// Clip curves for lights and materials, for runs that have the renderer:
//   "light.intensity" (1 number), "light.color" (3 or 4),
//   "material.color", "material.emission" (3 or 4; the object's own copy of
//   its renderer's material, like material() in code).
// Linking this library registers them; the animation library itself knows
// nothing of the renderer.
namespace eng {

// Registration happens when the library loads; calling this is only a way
// to name the dependency.
void RegisterRenderAnimatedProperties();

}  // namespace eng
