#pragma once
// A mesh's vertex and index buffers on the GPU.
#include <cstdint>

#include "platform/render/Mesh.h"

namespace eng::gl {

class GLMesh {
public:
    GLMesh() = default;
    ~GLMesh();
    GLMesh(const GLMesh&) = delete;
    GLMesh& operator=(const GLMesh&) = delete;

    // Uploads when the mesh has no GPU copy or changed since; null for an empty mesh.
    static GLMesh* Prepare(const Mesh& mesh);
    void Bind() const;
    void Draw() const;
    int indexCount() const { return count_; }

private:
    void Upload(const Mesh& mesh);
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int count_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace eng::gl
