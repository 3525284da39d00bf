#pragma once
// An effect shader for the render tests, registered once per process: the
// picture darkened towards the edges by "_Amount", tinted by "_Tint" and
// multiplied by the texture "_Mask" (white without one).
#include "platform/render/EffectShaders.h"

namespace eng::test {

inline int EdgeShadeShader() {
    static const int id = EffectShaders::Register({"TestEdgeShade", R"(
in vec2 vUV;
in vec2 vLocal;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uMask;
uniform float uAmount;
uniform vec4 uTint;
void main() {
    vec2 d = (vLocal - 0.5) * 2.0;
    float edge = clamp(1.0 - dot(d, d) * 0.5 * uAmount, 0.0, 1.0);
    vec4 c = texture(uSource, vUV);
    fragColor = vec4(c.rgb * edge * uTint.rgb * texture(uMask, vLocal).rgb, c.a);
}
)",
                                                   {EffectProperty::Float("_Amount", "uAmount", 0.0f),
                                                    EffectProperty::ColorValue("_Tint", "uTint", Color::White()),
                                                    EffectProperty::Texture("_Mask", "uMask", EffectFallback::White)}});
    return id;
}

}  // namespace eng::test
