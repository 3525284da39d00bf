/*
 * Builds the basic shapes in code, each as a new mesh on every call. A shape function adds
 * vertices with outward normals to a Builder, either directly or through Sweep and Disc, and
 * Finish turns the result into a Mesh. The winding in which triangles are added does not matter,
 * because Finish orients them by their normals; a wrong normal would therefore turn a face inside
 * out.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;

    uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv) {
        v.push_back({p, n, uv});
        return static_cast<uint32_t>(v.size() - 1);
    }
    // The corners must follow the outline, in either direction, since the quad is split along the
    // diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { i.insert(i.end(), {a, b, c, a, c, d}); }

    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        // Moves the arrays out, so a Builder serves for one mesh.
        mesh->SetGeometry(std::move(v), std::move(i));
        mesh->OrientToNormals();
        return mesh;
    }
};

// A surface of revolution around Y: profile points (radius, height, normal
// in the radial plane) swept around the axis.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;  // (radial, up)
    float v;
};

// Places one row of vertices per profile point and joins neighbouring rows with quads. The profile
// runs from bottom to top in the shapes below.
void Sweep(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(b.v.size());
    for (const auto& p : profile) {
        // Runs one step past the last segment: the final column repeats the first position with u
        // = 1 instead of 0, so the texture does not run backwards across the seam. 24 segments
        // give 25 vertices per row.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float a = u * 2.0f * Mathf::PI;
            // The angle starts at +Z and turns towards +X: a quarter turn gives (1, 0, 0).
            const Vec3 radial(std::sin(a), 0.0f, std::cos(a));
            b.Add(radial * p.radius + Vec3(0, p.y, 0), glm::normalize(radial * p.normal.x + Vec3(0, p.normal.y, 0)),
                  {u, p.v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    // Written as r + 1 < size, because size - 1 would wrap around for an empty profile.
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 24 segments and base 0, r = 1 and s = 2 give a = 27 and the quad 27, 28, 53,
            // 52.
            const uint32_t a = base + r * row + s;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
}

// Makes a flat cap as a fan around a centre vertex. It has its own rim vertices because its normal
// differs from the side's, which keeps the edge sharp.
void Disc(Builder& b, float y, float radius, float ny, int segments) {
    const uint32_t centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / segments * 2.0f * Mathf::PI;
        b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
              {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    // The last triangle ends at centre + 1 + segments, the repeated rim vertex, so no wrap to the
    // first one is needed.
    for (int s = 0; s < segments; ++s)
        b.i.insert(b.i.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

namespace MeshPrimitives {

std::shared_ptr<Mesh> Box() {
    Builder b;
    // Each face gets four vertices of its own, 24 in all, since a corner shared by three faces
    // could hold only one normal.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
        // The top and bottom faces take X as u because the cross product with the Y axis would be
        // zero there. On the sides w comes out as up: n = (1, 0, 0) gives u = (0, 0, -1) and w =
        // (0, 1, 0), so textures stand upright.
        const Vec3 w = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const uint32_t a = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
        const uint32_t d = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
        const uint32_t e = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
        const uint32_t f = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
        b.Quad(a, d, e, f);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Plane(int subdivisions) {
    // At least 1, as the count is a divisor below.
    subdivisions = std::clamp(subdivisions, 1, 256);
    Builder b;
    const uint32_t row = static_cast<uint32_t>(subdivisions + 1);
    for (int z = 0; z <= subdivisions; ++z)
        for (int x = 0; x <= subdivisions; ++x) {
            const float u = static_cast<float>(x) / subdivisions, v = static_cast<float>(z) / subdivisions;
            // Texture coordinates run against the position: the corner at (-5, 0, -5) has uv (1,
            // 1), the one at (5, 0, 5) has (0, 0).
            b.Add({(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, {0, 1, 0}, {1.0f - u, 1.0f - v});
        }
    for (uint32_t z = 0; z < static_cast<uint32_t>(subdivisions); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(subdivisions); ++x) {
            const uint32_t a = z * row + x;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    const Vec3 n(0, 0, -1);
    const uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    const uint32_t d = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    // In this order the cross product points to +Z, against the normal, so Finish swaps two
    // indices in both triangles.
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Sphere(int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 256);
    Builder b;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings;
        const float phi = t * Mathf::PI;  // 0 at the bottom pole
        // The bottom pole gives radial 0 and up -1, the equator 1 and 0. On a unit sphere this
        // pair is also the normal, so it is used for both.
        const float radial = std::sin(phi), up = -std::cos(phi);
        profile.push_back({radial * 0.5f, up * 0.5f, {radial, up}, t});
    }
    Sweep(b, profile, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
    segments = std::clamp(segments, 3, 256);
    Builder b;
    // Two profile points with a horizontal normal make the side; the caps are separate discs.
    Sweep(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
    Disc(b, 1.0f, 0.5f, 1.0f, segments);
    Disc(b, -1.0f, 0.5f, -1.0f, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Capsule(int segments, int rings) {
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 1, 128);
    Builder b;
    std::vector<ProfilePoint> profile;
    // Bottom half-sphere, then the top one; the straight part joins them.
    for (int r = 0; r <= rings; ++r) {
        // Covers the lower quarter circle, from radius 0 at y = -1 to radius 0.5 at y = -0.5.
        const float phi = static_cast<float>(r) / rings * Mathf::PI * 0.5f;
        const float radial = std::sin(phi), up = -std::cos(phi);
        profile.push_back({radial * 0.5f, -0.5f + up * 0.5f, {radial, up}, 0.0f});
    }
    for (int r = 0; r <= rings; ++r) {
        // Begins at radius 0.5 and y = 0.5, so Sweep's quads between this row and the previous one
        // form the straight wall, 1 high.
        const float phi = Mathf::PI * 0.5f + static_cast<float>(r) / rings * Mathf::PI * 0.5f;
        const float radial = std::sin(phi), up = -std::cos(phi);
        profile.push_back({radial * 0.5f, 0.5f + up * 0.5f, {radial, up}, 0.0f});
    }
    // Texture v follows height instead of ring number, so the wall gets its fair share: y = -0.5
    // maps to 0.25 and y = 0.5 to 0.75.
    for (auto& p : profile) p.v = (p.y + 1.0f) * 0.5f;
    Sweep(b, profile, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> ByName(const std::string& name) {
    std::string n = name;
    // The unsigned char parameter matters, as tolower is undefined for negative values other than
    // EOF.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "cube" || n == "box") return Box();
    if (n == "plane") return Plane();
    if (n == "quad") return Quad();
    if (n == "sphere") return Sphere();
    if (n == "cylinder") return Cylinder();
    if (n == "capsule") return Capsule();
    return nullptr;
}

}  // namespace MeshPrimitives
}  // namespace eng
