/*
 * Works out the colour, number, vector and rotation helpers that are too long to be inline.
 * Nothing is remembered between calls: the velocity that SmoothDamp needs from step to step
 * belongs to the caller. The angle functions all wrap through Repeat, and the rotation functions
 * lean on Vector3::Normalized returning zero for a vector too short to have a direction. Such
 * degenerate input takes an early return instead of a division by zero.
 */
#include "platform/core/Math.h"

#include <cctype>

namespace eng {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool ParseHtmlColor(const std::string& text, Color& out) {
    std::string s = text;
    // Serves the hex digits as well as the names: the hex lambda below only handles lower-case
    // letters.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Named { const char* name; Color c; };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},     {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (auto& n : names)
        if (s == n.name) {
            out = n.c;
            return true;
        }
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8 && s.size() != 3 && s.size() != 4) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto hex = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10; };
    // Alpha starts at 1, so a text without alpha digits is opaque.
    float v[4] = {1, 1, 1, 1};
    if (s.size() <= 4) {
        // One digit stands for itself doubled: "a" is 10 * 17 = 170, the same as "aa".
        for (size_t i = 0; i < s.size(); ++i) v[i] = static_cast<float>(hex(s[i]) * 17) / 255.0f;
    } else {
        for (size_t i = 0; i < s.size() / 2; ++i)
            v[i] = static_cast<float>(hex(s[2 * i]) * 16 + hex(s[2 * i + 1])) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace Mathf {
float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // The floor makes negative values wrap upwards: -30 with length 360 gives 330. The clamp
    // catches rounding that would land just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
    if (length <= 0) return 0;
    t = Repeat(t, length * 2.0f);
    // A triangle wave: for t = 5 and length 3, Repeat gives 5 of 6, and 3 - |5 - 3| = 1, on the
    // way back down.
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way round.
    // Exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // Within reach the target itself is returned, not an equal angle a full turn away. Otherwise
    // the result is not wrapped: from 350 towards 10 by 5 gives 355, and a later step can pass
    // 360.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x), which keeps the spring steady for large steps; x = 1 gives about
    // 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // When the distance was clamped, the spring pulls towards this nearer point; the real target
    // stays in original for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides agree when the step has gone past the target; it then lands on the target with no
    // velocity left.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}
}  // namespace Mathf

namespace Vector3 {
Vec3 Normalized(const Vec3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vec3(0);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
    Vec3 d = target - cur;
    float m = glm::length(d);
    if (m <= maxDelta || m < 1e-9f) return target;
    return cur + d / m * maxDelta;
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0 ? v / m * maxLength : v;
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - normal * glm::dot(v, normal) / sq;
}
float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Mathf::Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float d = Mathf::Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d) * t;
    // The part of nb at right angles to na spans the turning plane. For parallel or opposite
    // vectors it vanishes and the straight blend is used.
    Vec3 rel = nb - na * d;
    if (glm::length(rel) < 1e-6f) return Lerp(a, b, t);
    rel = glm::normalize(rel);
    // Direction and length are blended separately: halfway between lengths 1 and 3 the result has
    // length 2.
    return (na * std::cos(theta) + rel * std::sin(theta)) * (la + (lb - la) * t);
}
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 out;
    // Each axis is damped by itself, so maxSpeed limits each component and not the overall speed.
    for (int i = 0; i < 3; ++i)
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}
}  // namespace Vector3

namespace Rotation {
Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Vector3::Normalized(axis);
    // Normalized gives length 1 or 0, so 0.5 tells the two apart whatever the rounding.
    if (glm::length(n) < 0.5f) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}
Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}
Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
Vec3 ToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
    // apart; yaw then takes the whole turn and roll is 0.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0;
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle such as -0.0001 would otherwise read as 359.9999.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}
Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Vector3::Normalized(forward);
    if (glm::length(f) < 0.5f) return Identity();
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any right vector.
        r = glm::cross(Vec3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    // Recomputed from the other two axes, so the given up is only a hint and need not be at right
    // angles to forward.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}
Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Vector3::Normalized(from), b = Vector3::Normalized(to);
    if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return Identity();
    return glm::rotation(a, b);
}
Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t))); }
Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                               a.z + (bb.z - a.z) * t));
}
float Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Close to 1 it is mostly
    // rounding noise, so turns below about 0.16 degrees count as 0, and RotateTowards then returns
    // its goal.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    // With 90 degrees to go and 30 allowed, this is a third of the way.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quat Inverse(const Quat& q) { return glm::inverse(q); }
}  // namespace Rotation

}  // namespace eng
