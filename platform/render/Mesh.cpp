/*
 * Holds checked triangle geometry with its bounding box and a version that rises on every change.
 * SetGeometry is the gate: after it, each index points at a vertex and the vertex data is finite,
 * and the other methods index without checking because of that. OrientToNormals trusts the normals
 * to fix the winding, while RecalculateNormals trusts the winding to make the normals, so the one
 * that relies on good data must not run before that data exists.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

namespace eng {

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Cuts off an incomplete last triangle, so 8 indices become 6 and the loop below can read i +
    // 2.
    indices_.resize(indices_.size() / 3 * 3);
    size_t bad = 0;
    std::vector<uint32_t> kept;
    kept.reserve(indices_.size());
    for (size_t i = 0; i < indices_.size(); i += 3) {
        const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        const uint32_t n = static_cast<uint32_t>(vertices_.size());
        if (a >= n || b >= n || c >= n) {
            ++bad;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (bad > 0) {
        Log::Error("Mesh '" + name + "': dropped " + std::to_string(bad) + " triangles with indices past the " +
                   std::to_string(vertices_.size()) + " vertices");
        indices_ = std::move(kept);
    }
    // Must come before UpdateBounds, since a NaN position would spoil the box.
    for (auto& v : vertices_) {
        if (!IsFinite(v.position)) v.position = Vec3(0.0f);
        if (!IsFinite(v.normal)) v.normal = Vec3(0.0f, 1.0f, 0.0f);
        if (!std::isfinite(v.uv.x) || !std::isfinite(v.uv.y)) v.uv = Vec2(0.0f);
    }
    UpdateBounds();
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::OrientToNormals() {
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vertex& a = vertices_[indices_[i]];
        const Vertex& b = vertices_[indices_[i + 1]];
        const Vertex& c = vertices_[indices_[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        const Vec3 n = a.normal + b.normal + c.normal;
        // In our left-handed space a clockwise triangle seen from the front
        // has its cross product pointing towards the viewer.
        if (glm::dot(face, n) < 0.0f) std::swap(indices_[i + 1], indices_[i + 2]);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    for (auto& v : vertices_) v.normal = Vec3(0.0f);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vertex& a = vertices_[indices_[i]];
        Vertex& b = vertices_[indices_[i + 1]];
        Vertex& c = vertices_[indices_[i + 2]];
        // The cross product is left unnormalized, its length being twice the triangle's area, so
        // large faces weigh more in a shared vertex's normal. Legs of 2 and 1 at a right angle add
        // a vector of length 2.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    for (auto& v : vertices_) {
        const float len = glm::length(v.normal);
        // Vertices that no triangle uses, or whose faces cancel out, point up instead of being
        // divided by zero.
        v.normal = len > 1e-12f ? v.normal / len : Vec3(0.0f, 1.0f, 0.0f);
    }
    ++version_;
}

void Mesh::UpdateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.min = bounds_.max = vertices_[0].position;
    for (const auto& v : vertices_) bounds_.Encapsulate(v.position);
}

}  // namespace eng
