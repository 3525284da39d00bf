#pragma once
// How meshes, textures, materials and shaders load by name through
// Resources. Registered when the render library loads.
//
// Meshes:    "Cube", "Plane", "Quad", "Sphere", "Cylinder", "Capsule", or a
//            .gltf / .glb file under the assets folder.
// Textures:  "gen:KIND[:SEED[:SIZE]]" (see TextureGenerator) or an image file
//            under the assets folder.
// Materials: "gen:KIND...[@WxH][#RRGGBB]" (a lit material with that
//            generated texture, tiled W by H, tinted),
//            "Default", or materials/NAME.json under the assets folder:
//            { "shader": "Standard", "color": "#RRGGBB" or [r, g, b, a],
//              "emission": ..., "mainTexture": "gen:wood", "scale": [x, y],
//              "offset": [x, y], "renderQueue": 2000,
//              "floats": { "_Amount": 1 }, "textures": { "_Overlay": "gen:blood" } }
// Shaders:   "Standard", "Unlit", "Text", or a registered effect shader
//            (EffectShaders; any "Folder/" prefix).
#include <memory>
#include <string>

#include "platform/render/Material.h"

namespace eng {

namespace RenderAssets {
void RegisterLoaders();
std::shared_ptr<Material> MaterialFromJson(const std::string& text, const std::string& name);
}  // namespace RenderAssets

}  // namespace eng
