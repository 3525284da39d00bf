/*
 * Holds the GLSL bodies of the renderer and puts the right header in front of them, so one body
 * serves both desktop GL and GLES. The lit pair shades surfaces, the depth pair writes depth
 * alone, and the sky, copy, gamma and blur fragments read the outputs of the shared full-screen
 * vertex stage. The lit fragment compiles only with LIGHT_COUNT and LIGHT_ARRAY defined;
 * LIGHT_ARRAY has to be at least 1 even for no lights, as GLSL has no empty arrays.
 */
#include "platform/render/gl/ShaderSources.h"

namespace eng::gl::ShaderSources {

std::string Compose(const char* body, bool gles, const std::string& defines) {
    // GLSL ES gives fragment shaders no default precision for floats or shadow samplers, so bodies
    // that use them would not compile without these lines. The version line has to come first in
    // the source.
    std::string s = gles ? "#version 300 es\n"
                           "precision highp float;\n"
                           "precision highp int;\n"
                           "precision highp sampler2DShadow;\n"
                         : "#version 330 core\n";
    // Defines go before the body so that its array sizes and loops can use them. Each body starts
    // with a line break, so the last define needs none of its own.
    s += defines;
    s += body;
    return s;
}

// Passes the world position on because the fragment stage measures light distance, shadow lookup
// and fog in world space. The normal may arrive at any length; the fragment stage normalizes it.
// uMainST scales, then offsets: UV (0.5, 0.5) with (2, 2, 0.25, 0) becomes (1.25, 1). From vWorld
// a spot or point light's falloff follows: at half its range x is 0.25, the window 0.9375, and the
// attenuation 0.9375^2 / 7.25, about 0.12; at full range the window reaches 0, so lights end
// without an edge.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    gl_Position = uViewProj * w;
}
)";

// Forward lighting: ambient, LIGHT_COUNT lights (spot, directional, point),
// shadow-mapped lights looked up in one atlas, emission, then distance fog.
// One program per light count, so the loop has a fixed length: software
// renderers run every iteration of a loop whose end they cannot see.
const char* const kLitFragment = R"(
#define MAX_SHADOWS 4
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowAtlas;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLit;
uniform int uReceiveShadows;
uniform vec4 uLightPos[LIGHT_ARRAY];    // xyz position, w type: 0 spot, 1 directional, 2 point
uniform vec4 uLightDir[LIGHT_ARRAY];    // xyz direction of travel, w 1 / range^2
uniform vec4 uLightColor[LIGHT_ARRAY];  // rgb colour * intensity, w shadow slot or -1
uniform vec4 uLightSpot[LIGHT_ARRAY];   // x cos(outer half angle), y 1 / (cos inner - cos outer), z shadow strength, w bias
uniform mat4 uShadowMatrix[MAX_SHADOWS];
uniform vec4 uShadowRect[MAX_SHADOWS];
uniform float uShadowTexel;
uniform vec4 uFog;                     // x mode: 0 off, 1 linear, 2 exp, 3 exp2; y start; z end; w density
uniform vec3 uFogColor;

float Shadow(int slot, vec3 world, vec3 n, float bias) {
    vec4 p = uShadowMatrix[slot] * vec4(world + n * bias, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec3 c = p.xyz / p.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    vec4 r = uShadowRect[slot];
    vec2 lo = r.xy + vec2(uShadowTexel), hi = r.xy + r.zw - vec2(uShadowTexel);
    vec2 uv = r.xy + c.xy * r.zw;
    // Four bilinear compares a texel and a half apart: soft edges for the
    // cost of four taps.
    float ref = c.z - 0.0005;
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowAtlas, vec3(clamp(uv + vec2(-d, -d), lo, hi), ref));
    sum += texture(uShadowAtlas, vec3(clamp(uv + vec2(d, -d), lo, hi), ref));
    sum += texture(uShadowAtlas, vec3(clamp(uv + vec2(-d, d), lo, hi), ref));
    sum += texture(uShadowAtlas, vec3(clamp(uv + vec2(d, d), lo, hi), ref));
    return sum * 0.25;
}

void main() {
    vec4 albedo = texture(uMainTex, vUV) * uColor;
    vec3 color;
    if (uLit != 0) {
        vec3 N = normalize(vNormal);
        if (!gl_FrontFacing) N = -N;
        vec3 V = normalize(uCameraPos - vWorld);
        vec3 diffuse = uAmbient;
        vec3 specular = vec3(0.0);
        for (int i = 0; i < LIGHT_COUNT; ++i) {
            int type = int(uLightPos[i].w + 0.5);
            vec3 L;
            float atten = 1.0;
            if (type == 1) {
                L = -uLightDir[i].xyz;
            } else {
                vec3 d = uLightPos[i].xyz - vWorld;
                float dist2 = max(dot(d, d), 1e-8);
                L = d * inversesqrt(dist2);
                float x = dist2 * uLightDir[i].w;
                float window = clamp(1.0 - x * x, 0.0, 1.0);
                atten = window * window / (1.0 + 25.0 * x);
                if (type == 0) {
                    float cd = dot(-L, uLightDir[i].xyz);
                    float cone = clamp((cd - uLightSpot[i].x) * uLightSpot[i].y, 0.0, 1.0);
                    atten *= cone * cone;
                }
            }
            float ndl = dot(N, L);
            if (ndl <= 0.0 || atten <= 0.0) continue;
            float shadow = 1.0;
            int slot = int(uLightColor[i].w);
            if (slot >= 0 && uReceiveShadows != 0)
                shadow = mix(1.0, Shadow(slot, vWorld, N, uLightSpot[i].w), uLightSpot[i].z);
            vec3 c = uLightColor[i].rgb * (atten * shadow);
            diffuse += c * ndl;
            // A faint highlight, x^24 by repeated squaring (pow is dear on
            // software renderers).
            float h = max(dot(N, normalize(L + V)), 0.0);
            float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4;
            specular += c * (h8 * h8 * h8 * 0.12 * ndl);
        }
        color = albedo.rgb * diffuse + specular + uEmission;
    } else {
        color = albedo.rgb + uEmission;
    }
    if (uFog.x > 0.5) {
        float dist = length(vWorld - uCameraPos);
        float f;
        if (uFog.x < 1.5) f = (uFog.z - dist) / max(uFog.z - uFog.y, 1e-4);
        else if (uFog.x < 2.5) f = exp(-uFog.w * dist);
        else { float k = uFog.w * dist; f = exp(-k * k); }
        color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(color, albedo.a);
}
)";

// Needs positions alone, so meshes can be drawn with their normals and UVs unused.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPosition, 1.0); }
)";

// Depth is written without any colour output. No texture is read, so see-through texels still fill
// depth like solid ones.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle that covers the viewport; no vertex buffer needed. vLocal
// runs 0..1 over the viewport (a camera's part of the screen), vUV over the
// matching part of the source image (uRect: offset and size in 0..1).
const char* const kFullScreenVertex = R"(
uniform vec4 uRect;
out vec2 vUV;
out vec2 vLocal;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vLocal = p;
    vUV = uRect.xy + p * uRect.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes and takes the direction between them, which
// holds for perspective and orthographic cameras alike. It uses vLocal, not vUV, so the view spans
// the whole viewport whatever uRect says. The square root makes the colour change fastest near the
// horizon: at dir.y 0.25 the mix is already halfway to the top colour.
const char* const kSkyFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
void main() {
    vec4 n = uInvViewProj * vec4(vLocal * 2.0 - 1.0, -1.0, 1.0);
    vec4 f = uInvViewProj * vec4(vLocal * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(f.xyz / f.w - n.xyz / n.w);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y)) : mix(uSkyHorizon, uGround, sqrt(-dir.y));
    fragColor = vec4(c, 1.0);
}
)";

// Reads the part of the source that uRect selects: with (0.5, 0, 0.5, 1) the middle of the
// viewport samples u = 0.75. The blur further down also relies on the source's linear filter: its
// offsets fall between texels, so five fetches do the work of nine taps. Its weights add up to 1,
// which keeps brightness unchanged, and one run covers one axis, so a full blur takes two.
const char* const kCopyFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
void main() { fragColor = texture(uSource, vUV); }
)";

// The player's brightness: a power curve on the finished frame, so that the
// darkest greys open up (or close down) while black and white stay put.
const char* const kGammaFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform float uInvGamma;
void main() {
    vec4 c = texture(uSource, vUV);
    fragColor = vec4(pow(max(c.rgb, vec3(0.0)), vec3(uInvGamma)), c.a);
}
)";

// Separable Gaussian, nine taps along uStep.
const char* const kBlurFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    vec4 c = texture(uSource, vUV) * 0.2270270270;
    c += (texture(uSource, vUV + uStep * 1.3846153846) + texture(uSource, vUV - uStep * 1.3846153846)) * 0.3162162162;
    c += (texture(uSource, vUV + uStep * 3.2307692308) + texture(uSource, vUV - uStep * 3.2307692308)) * 0.0702702703;
    fragColor = c;
}
)";

}  // namespace eng::gl::ShaderSources
