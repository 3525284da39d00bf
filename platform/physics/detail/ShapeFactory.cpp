/*
 * Checks a shape description, applies the object's scale to it and builds the matching Bullet
 * shape. The first fault found ends the work with a reason in `error`. For meshes it also hands
 * back the scaled vertices and the triangles it kept, from which the shape can be built again
 * later.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include "platform/physics/detail/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <cmath>

namespace eng::detail {
namespace {

// Sizes below this count as zero and are refused.
constexpr float kTiny = 1e-6f;
// Boxes thinner than this are thickened: a floor plane stored with zero
// height is common level data and must still be solid.
constexpr float kMinHalfExtent = 0.0005f;

bool Finite(float f) { return std::isfinite(f); }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// `out.centreOffset` is written before the sizes are checked, so on a false return `out` may be
// partly filled and should be dropped.
bool BuildShape(const ShapeSpec& spec, bool dynamic, BuiltShape& out, std::string& error) {
    const Vec3 scale = spec.scale;
    if (!IsFinite(scale) || !IsFinite(spec.centre)) {
        error = "has a scale or centre that is not a number";
        return false;
    }
    out.centreOffset = spec.centre * scale;
    switch (spec.kind) {
    case ShapeKind::Box: {
        if (!IsFinite(spec.size)) {
            error = "has a size that is not a number";
            return false;
        }
        Vec3 half = glm::abs(spec.size * scale) * 0.5f;
        // Only a box that is tiny on every axis is refused. A floor of 10 by 0 by 10 has halves 5,
        // 0 and 5, passes, and gets a half height of 0.0005 below.
        if (std::max({half.x, half.y, half.z}) < kTiny) {
            error = "has zero size";
            return false;
        }
        half = glm::max(half, Vec3(kMinHalfExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps a box's margin inside its half extents, so the margin must stay well under
        // the thinnest one: a half of 0.5 gives 0.04, a half of 0.0005 gives 0.0001.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        out.shape = std::move(box);
        return true;
    }
    case ShapeKind::Sphere: {
        if (!Finite(spec.radius)) {
            error = "has a radius that is not a number";
            return false;
        }
        // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 with scale (1,
        // 2, -3) gives 1.5.
        const float r = std::fabs(spec.radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        if (r < kTiny) {
            error = "has zero size";
            return false;
        }
        out.shape = std::make_unique<btSphereShape>(r);
        return true;
    }
    case ShapeKind::Capsule: {
        if (!Finite(spec.radius) || !Finite(spec.height)) {
            error = "has a radius or height that is not a number";
            return false;
        }
        // Must come before `scale[d]` is read below, which a direction outside 0 to 2 would index
        // out of range.
        if (spec.direction < 0 || spec.direction > 2) {
            error = "has a capsule direction other than 0, 1 or 2";
            return false;
        }
        const int d = spec.direction;
        const float axisScale = std::fabs(scale[d]);
        // The remainders pick the two axes across the capsule: for direction 1 they are 2 and 0.
        const float radialScale = MaxAbs(scale[(d + 1) % 3], scale[(d + 2) % 3]);
        const float r = std::fabs(spec.radius) * radialScale;
        const float h = std::fabs(spec.height) * axisScale;
        if (r < kTiny) {
            error = "has zero size";
            return false;
        }
        // Bullet wants the distance between the cap centres, not the full height: height 2 and
        // radius 0.5 give 1. A capsule shorter than its two caps becomes a sphere instead of
        // getting a negative length.
        const float cylinder = std::max(0.0f, h - 2 * r);
        if (d == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (d == 1) out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return true;
    }
    case ShapeKind::Mesh: {
        if (spec.indices.size() % 3 != 0) {
            error = "has a mesh whose index count is not a multiple of 3";
            return false;
        }
        for (const Vec3& v : spec.vertices)
            if (!IsFinite(v)) {
                error = "has a mesh vertex that is not a number";
                return false;
            }
        std::vector<Vec3> verts;
        verts.reserve(spec.vertices.size());
        for (const Vec3& v : spec.vertices) verts.push_back(v * scale);
        std::vector<uint32_t> tris;
        tris.reserve(spec.indices.size());
        for (size_t i = 0; i + 2 < spec.indices.size(); i += 3) {
            const uint32_t a = spec.indices[i], b = spec.indices[i + 1], c = spec.indices[i + 2];
            if (a >= verts.size() || b >= verts.size() || c >= verts.size()) {
                error = "has a mesh index past its vertices";
                return false;
            }
            // Zero-area triangles have no normal; they are dropped quietly.
            if (glm::length(glm::cross(verts[b] - verts[a], verts[c] - verts[a])) < 1e-9f) continue;
            tris.insert(tris.end(), {a, b, c});
        }
        if (tris.empty()) {
            error = "has a mesh without any triangle of non-zero area";
            return false;
        }
        if (dynamic) {
            // Moving bodies need a convex shape; the hull of the mesh stands in.
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the bounds until all points are in, so they are worked out once
            // below. Triangles that share a corner add it again; optimizeConvexHull then reduces
            // the points to the hull's own.
            for (uint32_t i : tris) hull->addPoint(ToBt(verts[i]), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            out.shape = std::move(hull);
        } else {
            auto mesh = std::make_unique<btTriangleMesh>(true, false);
            for (size_t i = 0; i < tris.size(); i += 3)
                mesh->addTriangle(ToBt(verts[tris[i]]), ToBt(verts[tris[i + 1]]), ToBt(verts[tris[i + 2]]), false);
            out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The shape only points at this triangle mesh, so whoever takes the two must keep the
            // mesh for as long as the shape lives.
            out.mesh = std::move(mesh);
        }
        // The mesh vertices are used as they come, so the centre set above is cleared and the
        // shape's origin is the object's pivot.
        out.centreOffset = Vec3(0);
        out.meshVertices = std::move(verts);
        out.meshIndices = std::move(tris);
        return true;
    }
    }
    error = "has an unknown shape";
    return false;
}

}  // namespace eng::detail
