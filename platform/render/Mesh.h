#pragma once
// Triangle geometry kept on the CPU; the renderer uploads it when it first
// draws it and again after every change (the version goes up on change).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace eng {

namespace gl {
class GLMesh;
}

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

class Mesh : public Asset {
public:

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Replaces the geometry; indices that point past the vertices are dropped
    // with one console error so that a damaged model never reaches the GPU.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    void Clear();

    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }
    uint64_t version() const { return version_; }

    // Turns every triangle so that it faces the side its vertex normals point
    // to (front faces wind clockwise as seen by the viewer).
    void OrientToNormals();
    // Fills normals from the faces, for models that come without any.
    void RecalculateNormals();

    // Renderer-side copy; only the GL backend reads or writes it.
    mutable std::shared_ptr<gl::GLMesh> gpu;
    mutable uint64_t gpuVersion = 0;

private:
    void UpdateBounds();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace eng
