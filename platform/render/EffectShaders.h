#pragma once
// Full-screen shaders for image effects, registered by name: a fragment
// shader body and the material properties it reads. The renderer draws a
// registered shader over a camera's picture with the properties of the
// effect's material (a property the material lacks takes its default), so an
// effect is added without touching the renderer.
//
// The fragment body (GLSL ES 3.0, no #version line) gets
//   in vec2 vUV              where to read the picture for this pixel
//   in vec2 vLocal           0..1 over the camera's part of the screen
//   uniform sampler2D uSource  the picture so far
//   uniform vec2 uTexel      one pixel of the frame, in 0..1
// and one uniform per property (float, vec4 colour, sampler2D), and writes
// `out vec4 fragColor`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

// What a texture property shows while the material has no texture for it.
enum class EffectFallback { Clear, White, FlatNormal };

struct EffectProperty {
    enum class Kind { Float, Color, Texture };
    Kind kind = Kind::Float;
    std::string name;     // the material's property, e.g. "_Amount"
    std::string uniform;  // the shader's uniform, e.g. "uAmount"
    float defaultFloat = 0.0f;
    Color defaultColor = Color::White();
    EffectFallback fallback = EffectFallback::Clear;

    static EffectProperty Float(std::string name, std::string uniform, float byDefault);
    static EffectProperty ColorValue(std::string name, std::string uniform, Color byDefault);
    static EffectProperty Texture(std::string name, std::string uniform, EffectFallback fallback);
};

struct EffectShader {
    std::string name;  // as level data names it; "Folder/Name" names "Name" too
    std::string fragment;
    std::vector<EffectProperty> properties;
};

class EffectShaders {
public:
    static constexpr int kMaxTextures = 6;

    // The new shader's id, or -1 with a console error for a name already
    // taken or more than kMaxTextures texture properties.
    static int Register(EffectShader shader);
    // -1 when no shader has that name.
    static int Find(std::string_view name);
    // Null for an id that is no shader.
    static const EffectShader* Get(int id);
};

}  // namespace eng
