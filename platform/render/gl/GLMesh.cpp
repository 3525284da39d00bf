/*
 * Keeps a mesh's GPU copy: a vertex array with a vertex and an index buffer, made on the first
 * upload and refilled when the mesh's version changes. Prepare reuses, refills or replaces the
 * copy stored on the mesh, and its result is then bound and drawn. A registered context must be
 * current throughout.
 */
#include "platform/render/gl/GLMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/gl/GLContextState.h"

namespace eng::gl {

GLMesh::~GLMesh() {
    // Names of a context that is gone or not current are left alone, since the same numbers may
    // belong to other objects in the current one.
    if (!GLContextState::Alive(generation_)) return;
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

GLMesh* GLMesh::Prepare(const Mesh& mesh) {
    if (mesh.empty()) return nullptr;
    if (mesh.gpu && mesh.gpuVersion == mesh.version() && GLContextState::Alive(mesh.gpu->generation_))
        return mesh.gpu.get();
    // Only a missing copy or one from another context is replaced. With a copy at version 3 and
    // the mesh at 4 in the same context, the GL names stay and the buffers are refilled.
    if (!mesh.gpu || !GLContextState::Alive(mesh.gpu->generation_)) mesh.gpu = std::make_shared<GLMesh>();
    mesh.gpu->Upload(mesh);
    mesh.gpuVersion = mesh.version();
    return mesh.gpu.get();
}

void GLMesh::Upload(const Mesh& mesh) {
    if (!vao_) {
        generation_ = GLContextState::Generation();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    } else {
        glBindVertexArray(vao_);
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so that
        // one is bound again before filling.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    count_ = static_cast<int>(mesh.indices().size());
}

void GLMesh::Bind() const { glBindVertexArray(vao_); }
// Draws from whichever vertex array is bound, so Bind comes first; the null pointer means offset 0
// in its index buffer.
void GLMesh::Draw() const { glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr); }

}  // namespace eng::gl
