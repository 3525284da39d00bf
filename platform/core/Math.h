/*
 * Gives the engine short names for the glm types, a colour type, and helpers for numbers, vectors
 * and rotations. Blend factors are clamped to 0..1 throughout, except in LerpUnclamped. Angles go
 * in and come out in degrees, and radians appear only inside the functions. The IsFinite and
 * FiniteOr overloads at the end are for screening values before they reach the rest, since NaN
 * passes straight through Clamp.
 */
#pragma once
// Vector maths for the whole game, on glm. Rotations are quaternions; Euler
// angles are in degrees, applied in the order Z, then X, then Y (roll, pitch,
// yaw), so that a yaw of 90 turns +Z (forward) into +X (right).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Four float channels, opaque white by default. Values are stored as given, without clamping to
// 0..1, and equality compares the channels exactly.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional) and a few colour names.
bool ParseHtmlColor(const std::string& text, Color& out);

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Epsilon = 1e-6f;

// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// May go past the ends: from 0 to 10 with t = 1.5 gives 15, where Lerp stops at 10.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and lets callers compare for equality: from 0
    // to 10 by 3 goes 3, 6, 9, 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and does not drop below
    // 0.000008, which covers values near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Shortest signed difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Goes the short way round and adds to a, so the result can leave 0..360: halfway from 350 to 10
// is 360.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Wraps t into the range from 0 to length; a length of zero or less gives 0. PingPong treats such
// a length the same way.
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
// The velocity is both read and rewritten, so pass the same variable on every step for one value
// and do not share it between values. The default maxSpeed is in effect no limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
}  // namespace Mathf

namespace Vector3 {
inline Vec3 Zero() { return {0, 0, 0}; }
inline Vec3 One() { return {1, 1, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Down() { return {0, -1, 0}; }
inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Back() { return {0, 0, -1}; }
inline Vec3 Right() { return {1, 0, 0}; }
inline Vec3 Left() { return {-1, 0, 0}; }
inline float Magnitude(const Vec3& v) { return glm::length(v); }
inline float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
Vec3 Normalized(const Vec3& v);  // zero stays zero
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta);
// Only shortens; a vector already within maxLength comes back unchanged.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
float Angle(const Vec3& from, const Vec3& to);  // degrees
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
}  // namespace Vector3

namespace Rotation {
// The glm constructor takes w first, so this is w = 1 and no turn. It is also the result of
// AngleAxis, LookRotation and FromToRotation when a direction they need has no length.
inline Quat Identity() { return Quat(1, 0, 0, 0); }
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
// Gives an equivalent set of angles, not always the ones put in: a yaw of -90 reads back as 270.
Vec3 ToEuler(const Quat& q);  // degrees, each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);
// Returns the goal once it is within maxDegrees, so repeated calls arrive without overshooting.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);  // degrees
Quat Inverse(const Quat& q);
}  // namespace Rotation

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A number from a damaged file or a careless caller that is not finite gives way to `fallback`.
inline float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// Each component is replaced on its own: (NaN, 3) with a fallback of (1, 1) gives (1, 3).
inline Vec2 FiniteOr(const Vec2& v, const Vec2& fallback) { return {FiniteOr(v.x, fallback.x), FiniteOr(v.y, fallback.y)}; }

}  // namespace eng
